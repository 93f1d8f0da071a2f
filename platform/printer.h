#pragma once

#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QString>

#include <functional>
#include <memory>

class QPainter;
class QPrinter;
class QWidget;

// The program's printer object, shaped like the one every window of the old program
// printed through: lines of text at a current position, pictures at positions in twips,
// page breaks and the end of the job.
//
// Its unit is always the twip (1440 to the inch), measured from the top left corner of the
// printable area. A job opens with the first output and ends with EndDoc (or KillDoc).
// When no real printer has been chosen, or the chosen one is gone, each job becomes a PDF
// file in the print folder.
namespace vxp {

class Printer
{
public:
    Printer();
    ~Printer();
    Printer(const Printer &) = delete;
    Printer &operator=(const Printer &) = delete;

    // Folder for the PDF files of jobs without a printer. An empty folder restores the
    // default: $VEXORA_PRINT_DIR, or "Vexora Prints" in the home folder.
    static void setPdfFolder(const QString &folder);
    static QString pdfFolder();
    // The files there are named "print-YYYYMMDD-HHMMSS-NNNNNN.pdf": the date and time of
    // the first such job of this printer object (of the run, for the program's printer),
    // then the job's number in the run, zero-padded, so that the names sort in the order
    // the jobs were printed whatever the clock does meanwhile.
    // Tests stand in a clock of their own; an empty function restores the real one.
    using DateTimeSource = std::function<QDateTime()>;
    static void setDateTimeSource(DateTimeSource source);

    // Chooses a real printer by name; false (and no change) when no such printer exists.
    // An empty name goes back to PDF files.
    bool setPrinterName(const QString &name);
    QString printerName() const; // empty while jobs become PDF files
    // The settings behind the object (paper, orientation, printer), for the print setup
    // dialog. Not to be used while a job is open.
    QPrinter *qPrinter() const;

    // Print setup: Qt's printer dialog over parent. The choice, a printer or printing to a
    // PDF file, holds for every later job; false when the dialog was cancelled. Jobs
    // printed to a chosen file never overwrite one: when the file exists, the job's file
    // gets a number ("booklet.pdf", "booklet-2.pdf", ...).
    bool PrintSetup(QWidget *parent);
    QString chosenPdfFile() const { return m_chosenPdfFile; }
    // Tests answer the dialog: the hook changes the settings as a user would and returns
    // whether the dialog was accepted.
    using SetupDialogHook = std::function<bool(QPrinter *settings)>;
    static void setSetupDialogHook(SetupDialogHook hook);

    // Prints text as one line at CurrentX, CurrentY in the current font, then moves to the
    // start of the next line (CurrentX 0, CurrentY one line lower). Line breaks inside the
    // text start further lines. Opens the job when none is open.
    bool Print(const QString &text);
    // Paints a picture with its top left corner at x, y; a negative width or height stands
    // for the picture's natural size (15 twips to a picture pixel).
    bool PaintPicture(const QImage &picture, double x, double y, double width = -1,
                      double height = -1);
    // Ends the current page. The next page starts with the next output, so a page break
    // that nothing follows adds no empty page. Opens the job when none is open.
    bool NewPage();
    // Ends the job and hands it to the printer (or closes its PDF file).
    bool EndDoc();
    // Abandons the job: nothing of it is printed, its PDF file is removed.
    bool KillDoc();
    bool isJobOpen() const;
    int pageNumber() const; // 1-based page of the open job, 0 without a job

    double CurrentX() const { return m_currentX; }
    double CurrentY() const { return m_currentY; }
    void setCurrentX(double twips) { m_currentX = twips; }
    void setCurrentY(double twips) { m_currentY = twips; }

    QString FontName() const { return m_fontName; }
    double FontSize() const { return m_fontSize; }
    bool FontBold() const { return m_fontBold; }
    bool FontItalic() const { return m_fontItalic; }
    bool FontUnderline() const { return m_fontUnderline; }
    void setFontName(const QString &name) { m_fontName = name; }
    void setFontSize(double points);
    void setFontBold(bool bold) { m_fontBold = bold; }
    void setFontItalic(bool italic) { m_fontItalic = italic; }
    void setFontUnderline(bool underline) { m_fontUnderline = underline; }

    // The full sheet, in twips.
    int Width() const;
    int Height() const;
    // The printable area, in twips.
    double ScaleWidth() const;
    double ScaleHeight() const;
    // Distances from the sheet's left and top edges to the printable area, in device
    // units (printer pixels).
    int physicalOffsetX() const;
    int physicalOffsetY() const;
    // Device units per inch.
    int resolution() const;
    // Conversion of a distance from device units to twips at the printer's resolution.
    double pixelsToTwipsX(double pixels) const;
    double pixelsToTwipsY(double pixels) const;

    QPageLayout::Orientation Orientation() const;
    void setOrientation(QPageLayout::Orientation orientation);

    // The drawing surface of the current page, in device units with the origin at the
    // printable area's corner. Opens the job (or starts a pending page) when needed; null
    // when the job cannot be opened.
    QPainter *hDC();

    // The PDF file of the open or the last job (empty when it went to a printer).
    QString outputFile() const { return m_outputFile; }
    // What went wrong in the last call that returned false.
    QString errorString() const { return m_error; }

private:
    bool ensurePage();
    bool openJob();
    QString uniquePdfPath(QString *error);
    QString uniqueChosenPath(QString *error) const;
    double toDevice(double twips) const;
    QFont currentFont() const;

    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    QString m_outputFile;
    QString m_chosenPdfFile;
    QString m_runStamp; // date and time of the run's first PDF job
    int m_jobNumber = 0; // PDF jobs named so far in the run
    QString m_error;
    bool m_pdfJob = false;
    bool m_pagePending = false;
    int m_page = 0;
    double m_currentX = 0;
    double m_currentY = 0;
    QString m_fontName = QStringLiteral("Arial");
    double m_fontSize = 10;
    bool m_fontBold = false;
    bool m_fontItalic = false;
    bool m_fontUnderline = false;
};

// The program's one printer object, like the Printer of the old program. It lives until
// the application object ends.
Printer &printer();

} // namespace vxp
