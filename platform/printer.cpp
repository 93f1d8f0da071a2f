/*
 * Printer drives a QPrinter and a QPainter as one print job that opens lazily: the first Print,
 * PaintPicture, hDC or NewPage call opens it, on the named native printer while that printer is
 * still available, else into a PDF file. Positions and sizes are in twips and are converted
 * through the printer's resolution. NewPage only marks a page as pending and the next drawing call
 * starts it, so a NewPage just before EndDoc adds no blank page. Hooks replace the print folder,
 * the clock and the setup dialog, and printer() hands out one shared instance.
 */
#include "platform/printer.h"

#include "platform/screen.h"
#include "platform/test_hooks.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

namespace vxp {

namespace {

// At 1200 dpi, 1440 twips convert to 1200 device pixels in toDevice, and 1200 pixels back to 1440
// twips.
constexpr double TwipsPerInch = 1440.0;
// A page 612 points wide gives Width() 612 * 20 = 12240 twips.
constexpr double TwipsPerPoint = 20.0;

// An empty value means no override, so pdfFolder falls back to the environment and then the home
// folder.
Hook<QString> &pdfFolderOverride()
{
    static Hook<QString> hook;
    return hook;
}

Hook<Printer::DateTimeSource> &dateTimeSource()
{
    static Hook<Printer::DateTimeSource> hook;
    return hook;
}

// The hook's callable, when set, stands in for the clock that names print files.
QDateTime now()
{
    return dateTimeSource().get() ? dateTimeSource().get()() : QDateTime::currentDateTime();
}

// Digits of the job number in a print file's name: enough that the names of one run sort
// as numbers would.
constexpr int JobNumberDigits = 6;

Hook<Printer::SetupDialogHook> &setupDialogHook()
{
    static Hook<Printer::SetupDialogHook> hook;
    return hook;
}

// Why a folder cannot be made: the nearest part of its path that exists is a file, or a
// folder that cannot be written.
QString whyNoFolder(const QString &folder)
{
    // Walks up from the absolute, cleaned path until it reaches a part that exists or the root.
    QFileInfo info(QDir::cleanPath(QDir().absoluteFilePath(folder)));
    while (!info.exists() && !info.isRoot())
        info = QFileInfo(info.absolutePath());
    const QString blocker = QDir::toNativeSeparators(info.absoluteFilePath());
    if (!info.isDir())
        return QStringLiteral("\"%1\" is a file, not a folder").arg(blocker);
    return QStringLiteral("the folder \"%1\" cannot be written").arg(blocker);
}

// Why a file cannot be written: the platform's reason.
QString whyNotWritable(const QString &path)
{
    QFile probe(path);
    const bool existed = probe.exists();
    // Opens in append mode so that an existing file is not truncated. A file the probe itself
    // created is removed again, and when the open succeeds the platform gives no reason, so a
    // general one is returned.
    if (probe.open(QIODevice::WriteOnly | QIODevice::Append)) {
        probe.close();
        if (!existed)
            probe.remove();
        return QStringLiteral("the file cannot be written");
    }
    return probe.errorString();
}

bool printerAvailable(const QString &name)
{
    // An empty name never counts as available.
    return !name.isEmpty() && QPrinterInfo::availablePrinterNames().contains(name);
}

QStringList splitLines(const QString &text)
{
    QString normal = text;
    // CRLF is replaced first so that it makes one break, not two. A lone CR also breaks, so
    // "a\r\nb\rc" gives "a", "b", "c". A trailing break yields a last empty line.
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return normal.split(QLatin1Char('\n'));
}

// Made by printer(). It is deleted by destroyGlobalPrinter only where that routine was registered.
Printer *globalPrinter = nullptr;

void destroyGlobalPrinter()
{
    delete globalPrinter;
    globalPrinter = nullptr;
}

} // namespace

Printer::Printer()
    : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    // Output starts as PDF until setPrinterName or the setup dialog picks a native printer.
    m_printer->setFullPage(false);
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setCreator(QStringLiteral("The Vexora Compendra"));
}

Printer::~Printer()
{
    // A job still open when the program ends is sent, as the old printer object did.
    if (isJobOpen())
        EndDoc();
}

void Printer::setPdfFolder(const QString &folder)
{
    pdfFolderOverride().set(folder);
}

QString Printer::pdfFolder()
{
    // Precedence: the test hook, then VEXORA_PRINT_DIR, then "Vexora Prints" in the home folder.
    if (!pdfFolderOverride().get().isEmpty())
        return pdfFolderOverride().get();
    const QString fromEnvironment = qEnvironmentVariable("VEXORA_PRINT_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QDir::homePath() + QLatin1String("/Vexora Prints");
}

bool Printer::setPrinterName(const QString &name)
{
    // An empty name returns to PDF output in the numbered print folder and forgets a file chosen
    // in the dialog.
    if (name.isEmpty()) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_chosenPdfFile.clear();
        return true;
    }
    // An unknown name leaves the current output as it was and only sets m_error.
    if (!printerAvailable(name)) {
        m_error = QStringLiteral("There is no printer named \"%1\".").arg(name);
        return false;
    }
    m_printer->setOutputFormat(QPrinter::NativeFormat);
    m_printer->setPrinterName(name);
    return true;
}

QString Printer::printerName() const
{
    // Empty while output goes to PDF.
    if (m_printer->outputFormat() != QPrinter::NativeFormat)
        return QString();
    return m_printer->printerName();
}

QPrinter *Printer::qPrinter() const
{
    return m_printer.get();
}

void Printer::setDateTimeSource(DateTimeSource source)
{
    dateTimeSource().set(std::move(source));
}

void Printer::setSetupDialogHook(SetupDialogHook hook)
{
    setupDialogHook().set(std::move(hook));
}

bool Printer::PrintSetup(QWidget *parent)
{
    // The setup cannot change the output of a job that has already begun.
    if (isJobOpen())
        return false;
    // The dialog offers the file that jobs go to now.
    m_printer->setOutputFileName(
        m_chosenPdfFile.isEmpty() ? pdfFolder() + QLatin1String("/Vexora.pdf") : m_chosenPdfFile);
    bool accepted = false;
    if (setupDialogHook().get()) {
        accepted = setupDialogHook().get()(m_printer.get());
    } else {
        QPrintDialog dialog(m_printer.get(), parent);
        dialog.setWindowTitle(QStringLiteral("Print Setup"));
        dialog.setOptions(QAbstractPrintDialog::PrintToFile
                          | QAbstractPrintDialog::PrintShowPageSize);
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (!accepted)
        return false;
    // A native choice drops the chosen file. A file choice is kept as the path for every later PDF
    // job.
    if (m_printer->outputFormat() == QPrinter::NativeFormat)
        m_chosenPdfFile.clear();
    else
        m_chosenPdfFile = m_printer->outputFileName();
    return true;
}

bool Printer::isJobOpen() const
{
    return m_painter && m_painter->isActive();
}

int Printer::pageNumber() const
{
    return isJobOpen() ? m_page : 0;
}

void Printer::setFontSize(double points)
{
    if (points > 0 && std::isfinite(points))
        m_fontSize = points;
}

QString Printer::uniquePdfPath(QString *error)
{
    const QString folder = pdfFolder();
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("The print folder \"%1\" cannot be made: %2.")
                     .arg(QDir::toNativeSeparators(folder), whyNoFolder(folder));
        return QString();
    }
    // The stamp is taken once per Printer, so every job of a run shares it: "print-" + stamp +
    // "-000001.pdf", then "-000002.pdf".
    if (m_runStamp.isEmpty())
        m_runStamp = now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // A number that another run left behind is skipped; later jobs follow it.
    for (;;) {
        ++m_jobNumber;
        const QString path = folder + QLatin1String("/print-") + m_runStamp + QLatin1Char('-')
            + QStringLiteral("%1").arg(m_jobNumber, JobNumberDigits, 10, QLatin1Char('0'))
            + QLatin1String(".pdf");
        if (!QFileInfo::exists(path))
            return path;
    }
}

// The chosen file itself is not updated: each job starts again from the chosen name, so "out.pdf"
// is used if it is free, else "out-2.pdf", "out-3.pdf" and so on.
QString Printer::uniqueChosenPath(QString *error) const
{
    const QFileInfo chosen(m_chosenPdfFile);
    if (!QDir().mkpath(chosen.absolutePath())) {
        *error = QStringLiteral("Cannot create the folder \"%1\".").arg(chosen.absolutePath());
        return QString();
    }
    if (!chosen.exists())
        return chosen.absoluteFilePath();
    const QString suffix
        = chosen.suffix().isEmpty() ? QString() : QLatin1Char('.') + chosen.suffix();
    const QString stem = chosen.absolutePath() + QLatin1Char('/') + chosen.completeBaseName();
    for (int n = 2;; ++n) {
        const QString path = stem + QLatin1Char('-') + QString::number(n) + suffix;
        if (!QFileInfo::exists(path))
            return path;
    }
}

bool Printer::openJob()
{
    if (isJobOpen())
        return true;
    // A native printer that has disappeared since it was chosen falls back to a PDF job.
    const bool toPrinter = m_printer->outputFormat() == QPrinter::NativeFormat
        && printerAvailable(m_printer->printerName());
    m_pdfJob = !toPrinter;
    m_outputFile.clear();
    if (m_pdfJob) {
        const QString path
            = m_chosenPdfFile.isEmpty() ? uniquePdfPath(&m_error) : uniqueChosenPath(&m_error);
        if (path.isEmpty())
            return false;
        // After such a fallback the output stays PDF, so printerName() reports empty and later
        // jobs also go to PDF.
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(path);
        m_outputFile = path;
    } else {
        m_printer->setOutputFileName(QString());
    }
    m_printer->setFullPage(false);
    if (!m_painter)
        m_painter = std::make_unique<QPainter>();
    // When the painter cannot begin, a half-made PDF file is removed and m_error names the file or
    // the printer.
    if (!m_painter->begin(m_printer.get())) {
        const QString printerName = m_printer->printerName();
        m_error = m_pdfJob
            ? QStringLiteral("The print file \"%1\" cannot be written: %2.")
                  .arg(QDir::toNativeSeparators(m_outputFile), whyNotWritable(m_outputFile))
            : QStringLiteral("The printer \"%1\" cannot start the job.").arg(printerName);
        if (m_pdfJob)
            QFile::remove(m_outputFile);
        m_outputFile.clear();
        return false;
    }
    // Beginning the painter opens the first page.
    m_page = 1;
    m_pagePending = false;
    return true;
}

bool Printer::ensurePage()
{
    if (!openJob())
        return false;
    // A page that NewPage marked as pending is started only here, on the next drawing call.
    if (m_pagePending) {
        if (!m_printer->newPage()) {
            m_error = QStringLiteral("The printer cannot start a new page.");
            return false;
        }
        m_pagePending = false;
        ++m_page;
    }
    return true;
}

QPainter *Printer::hDC()
{
    return ensurePage() ? m_painter.get() : nullptr;
}

double Printer::toDevice(double twips) const
{
    // Twips to device pixels: twips * dpi / 1440.
    return twips * resolution() / TwipsPerInch;
}

QFont Printer::currentFont() const
{
    QFont font(m_fontName);
    font.setPointSizeF(m_fontSize);
    font.setBold(m_fontBold);
    font.setItalic(m_fontItalic);
    font.setUnderline(m_fontUnderline);
    return font;
}

bool Printer::Print(const QString &text)
{
    if (!ensurePage())
        return false;
    const QFont font = currentFont();
    const QFontMetricsF metrics(font, m_printer.get());
    m_painter->setFont(font);
    m_painter->setPen(Qt::black);
    // Each line's baseline sits one ascent below the current top. After every line, the last one
    // included, X returns to 0 and Y moves down by one line height in twips.
    for (const QString &line : splitLines(text)) {
        m_painter->drawText(QPointF(toDevice(m_currentX), toDevice(m_currentY) + metrics.ascent()),
                            line);
        m_currentX = 0;
        m_currentY += pixelsToTwipsY(metrics.height());
    }
    return true;
}

bool Printer::PaintPicture(const QImage &picture, double x, double y, double width, double height)
{
    if (picture.isNull()) {
        m_error = QStringLiteral("There is no picture to print.");
        return false;
    }
    if (!ensurePage())
        return false;
    // A negative width or height gives the picture's own size at TwipsPerPixel twips per pixel.
    if (width < 0)
        width = double(picture.width()) * TwipsPerPixel;
    if (height < 0)
        height = double(picture.height()) * TwipsPerPixel;
    const QRectF target(toDevice(x), toDevice(y), toDevice(width), toDevice(height));
    m_painter->drawImage(target, picture);
    return true;
}

bool Printer::NewPage()
{
    // NewPage opens the job if none is open yet, so the first page begins even before anything is
    // drawn.
    if (!openJob())
        return false;
    m_pagePending = true;
    m_currentX = 0;
    m_currentY = 0;
    return true;
}

bool Printer::EndDoc()
{
    // The pending page and the position are reset even when no job is open. Without an open job
    // the call is a success.
    m_pagePending = false;
    m_currentX = 0;
    m_currentY = 0;
    if (!isJobOpen())
        return true;
    m_page = 0;
    if (!m_painter->end()) {
        m_error = QStringLiteral("The print job could not be completed.");
        return false;
    }
    // For a PDF job the file must exist once the painter ends, or the job counts as failed.
    if (m_pdfJob && !QFileInfo::exists(m_outputFile)) {
        m_error = QStringLiteral("Cannot write the print file \"%1\".").arg(m_outputFile);
        return false;
    }
    return true;
}

bool Printer::KillDoc()
{
    m_pagePending = false;
    m_currentX = 0;
    m_currentY = 0;
    if (!isJobOpen())
        return true;
    m_page = 0;
    // A native job is aborted at the printer. A PDF job's file is deleted after the painter ends.
    if (!m_pdfJob)
        m_printer->abort();
    m_painter->end();
    if (m_pdfJob) {
        QFile::remove(m_outputFile);
        m_outputFile.clear();
    }
    return true;
}

int Printer::Width() const
{
    // The whole sheet in twips, taken from its size in points. ScaleWidth and ScaleHeight give the
    // printable area instead.
    return qRound(m_printer->pageLayout().fullRect(QPageLayout::Point).width() * TwipsPerPoint);
}

int Printer::Height() const
{
    return qRound(m_printer->pageLayout().fullRect(QPageLayout::Point).height() * TwipsPerPoint);
}

double Printer::ScaleWidth() const
{
    return pixelsToTwipsX(m_printer->pageRect(QPrinter::DevicePixel).width());
}

double Printer::ScaleHeight() const
{
    return pixelsToTwipsY(m_printer->pageRect(QPrinter::DevicePixel).height());
}

int Printer::physicalOffsetX() const
{
    // The printable area's offset from the sheet's edge, in device pixels.
    return qRound(m_printer->pageRect(QPrinter::DevicePixel).left());
}

int Printer::physicalOffsetY() const
{
    return qRound(m_printer->pageRect(QPrinter::DevicePixel).top());
}

int Printer::resolution() const
{
    return m_printer->resolution();
}

double Printer::pixelsToTwipsX(double pixels) const
{
    return pixels * TwipsPerInch / resolution();
}

double Printer::pixelsToTwipsY(double pixels) const
{
    return pixels * TwipsPerInch / resolution();
}

QPageLayout::Orientation Printer::Orientation() const
{
    return m_printer->pageLayout().orientation();
}

void Printer::setOrientation(QPageLayout::Orientation orientation)
{
    m_printer->setPageOrientation(orientation);
}

Printer &printer()
{
    if (!globalPrinter) {
        globalPrinter = new Printer;
        // Ends an open job while the fonts and the application still exist.
        if (QCoreApplication::instance())
            qAddPostRoutine(destroyGlobalPrinter);
    }
    return *globalPrinter;
}

} // namespace vxp
