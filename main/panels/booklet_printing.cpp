// What the booklet panel's buttons do: print the booklet, clear the choices, close.
#include "main/panels/booklet_panel.h"

#include "content/app.h"
#include "content/error_catalogue.h"
#include "content/main_view.h"
#include "content/model_years.h"
#include "content/print_rich_text.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "platform/rich_text_box.h"
#include "platform/screen.h"

#include <QCheckBox>
#include <QListWidget>

#include <optional>

namespace {

constexpr int Cover = 0;
constexpr int Introduction = 1;
constexpr int Description = 3;
constexpr int Details = 4;

struct CoverPicture
{
    const char *file;
    int x;
    int y;
};

// The cover page, in printing order: each picture at its natural size, its top left
// corner at x, y (twips).
constexpr CoverPicture CoverPictures[] = {
    {"\\graphics\\logo.jpg", 1600, 1600},
    {"\\clipart\\97clip.jpg", 2600, 4300},
    {"\\graphics\\bklettxt.jpg", 500, 8800},
    {"\\graphics\\zentrel3.bmp", 2800, 12000},
};

// The selected year of a list as a number of years after 1900; none without a selection.
std::optional<int> yearValue(const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int year = selected.first()->text().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return year - 1900;
}

// The file code of a year value: "67" to "99", "A0" for 2000, "A1" for 2001.
QString fileCode(int yearValue)
{
    return vxc::fileCodeOfYear(1900 + yearValue);
}

// The printer, not the disc, failed: the booklet says so, with the printer's reason (for
// jobs without a printer, what is wrong with the print folder).
struct PrinterFailure
{
    QString why;
};

void ensurePrinted(bool done)
{
    if (!done)
        throw PrinterFailure {vxp::printer().errorString()};
}

// The job left open when the booklet stops. A cover cut short by the failure is a failed
// job: it is abandoned and leaves no file behind. A whole cover that waits for the text to
// share its job goes out as it is.
void finishOpenJob(bool coverWhole)
{
    vxp::Printer &printer = vxp::printer();
    if (printer.isJobOpen() && (!coverWhole || !printer.EndDoc()))
        printer.KillDoc();
}

} // namespace

bool BookletPanel::isChecked(int index) const
{
    return Check1[index]->isChecked();
}

void BookletPanel::Check1_Click(int)
{
    SharedState &s = S();
    cmdPrint->setEnabled(false);
    for (s.LoopIndex = 0; s.LoopIndex < int16_t(Check1.size()); ++s.LoopIndex) {
        if (Check1[s.LoopIndex]->isChecked())
            cmdPrint->setEnabled(true);
    }
}

void BookletPanel::resetChoices()
{
    for (QCheckBox *box : Check1)
        box->setChecked(false);
    cmdPrint->setEnabled(false);
    cmdPrint->setCaption(QStringLiteral("Print"));
    cmdOK->setCaption(QStringLiteral("Cancel"));
    for (QListWidget *list : List1)
        list->setCurrentRow(0);
    for (int i = 0; i < List1[1]->count(); ++i) {
        for (QListWidget *list : List1) {
            if (QListWidgetItem *entry = list->item(i))
                entry->setSelected(false);
        }
    }
    for (QListWidget *list : List1)
        list->scrollToTop();
}

void BookletPanel::SSCommand7_Click()
{
    resetChoices();
}

void BookletPanel::cmdOK_Click()
{
    Main().form()->setEnabled(true);
    hide();
}

void BookletPanel::printText(const QString &name)
{
    SharedState &s = S();
    s.TextFile = s.DiscRoot + QStringLiteral("\\RichText\\") + name;
    QString error;
    if (!rtbText->setFileName(s.TextFile, &error))
        throw RuntimeError(error);
    try {
        PrintRichText(rtbText, 1440, 1440, 1440, 1440);
    } catch (const RuntimeError &failure) {
        throw PrinterFailure {QString::fromStdString(failure.what())};
    }
}

void BookletPanel::cmdPrint_Click()
{
    SharedState &s = S();
    vxp::Printer &printer = vxp::printer();
    const std::optional<int> from = yearValue(List1[0]);
    const std::optional<int> to = yearValue(List1[1]);

    vxp::setBusyPointer(true);
    s.ErrorCode = QStringLiteral("ER040");
    ErrorPending pending = ErrorPending::Yes;
    // The cover page is whole and its job waits for the first text.
    bool coverWaiting = false;
    try {
        if (isChecked(Cover)) {
            for (const CoverPicture &cover : CoverPictures) {
                QImage picture;
                QString error;
                if (!vxp::loadPicture(s.DiscRoot + QLatin1String(cover.file), &picture, &error))
                    throw RuntimeError(error);
                Picture3->setPicture(picture);
                ensurePrinted(printer.PaintPicture(Picture3->Picture(), cover.x, cover.y));
            }
            ensurePrinted(printer.NewPage());
            coverWaiting = true;
        }
        if (isChecked(Introduction)) {
            printText(QStringLiteral("introduction.rtf"));
            coverWaiting = false;
        }
        if (isChecked(Description) || isChecked(Details)) {
            if (!from || !to) {
                s.ErrorCode = QStringLiteral("ER034");
                pending = ErrorPending::No;
                throw RuntimeError(QString());
            }
            if (*to < *from) {
                s.ErrorCode = QStringLiteral("ER036");
                pending = ErrorPending::No;
                throw RuntimeError(QString());
            }
            for (int year = *from; year <= *to; ++year) {
                const QString code = fileCode(year);
                if (isChecked(Description)) {
                    printText(code + QStringLiteral("desc.rtf"));
                    coverWaiting = false;
                }
                if (isChecked(Details)) {
                    for (const char *text : {"opts.rtf", "stats.rtf", "colors.rtf"})
                        printText(code + QLatin1String(text));
                    coverWaiting = false;
                }
            }
        }
        if (coverWaiting)
            ensurePrinted(printer.EndDoc());
    } catch (const PrinterFailure &failure) {
        finishOpenJob(coverWaiting);
        ShowFailureMessage(QStringLiteral("The booklet could not be printed."), failure.why);
        vxp::setBusyPointer(false);
        return;
    } catch (const RuntimeError &) {
        finishOpenJob(coverWaiting);
        ShowErrorMessage(pending);
        vxp::setBusyPointer(false);
        return;
    }

    vxp::setBusyPointer(false);
    s.MessageText = QStringLiteral("Booklet printed!") + CRLF;
    s.MessageResult = QString::number(
        vxp::msgBox(s.MessageText, vxp::vbOKOnly | vxp::vbExclamation, CatalogueTitle));
    cmdPrint->setCaption(QStringLiteral("Print Again"));
    cmdOK->setCaption(QStringLiteral("Exit"));
}
