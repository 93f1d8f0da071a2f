/*
 * Builds and shows the numbered error messages. A code is looked up in a fixed table, with a range
 * and a sound-file entry handled in code. Retry/Cancel codes get a question box, and every other
 * code gets a critical notice. After a notice the main window is re-enabled, and when no error is
 * pending the focus moves to the next year button.
 */
#include "content/error_catalogue.h"

#include "content/app.h"
#include "content/main_view.h"
#include "platform/controls.h"

#include "platform/msgbox.h"
#include <QWidget>

namespace {

// Appended to every catalogue message except ER034 and ER036.
const QString DiscReminder
    = QStringLiteral("Make sure that the Vexora Compendra is in the CDROM drive.");

struct Entry
{
    const char *code;
    const char *text;
};

// Texts as stored: each begins with a blank, and double blanks belong to the text.
constexpr Entry Catalogue[] = {
    {"ER001", " Unable to detect the Vexora Compendra CDROM."},
    {"ER002", " Unable to load  Description  for year selected."},
    {"ER003", " Unable to load Intel Video driver install software."},
    {"ER004", " Unable to load the text file."},
    {"ER005", " Unable to load the text file."},
    {"ER006", " Unable to load the text file."},
    {"ER007", " Unable to load the text file."},
    {"ER008", " Unable to load the text file."},
    {"ER009", " Unable to load the text file."},
    {"ER010", " Unable to load the text file."},
    {"ER011", " Unable to load Slide Show photo."},
    {"ER012", " Unable to load photo."},
    {"ER013", " Unable to load Slide Show photo."},
    {"ER014", " Unable to load Slide Show photo."},
    {"ER015", " Unable to load Slide Show photo."},
    {"ER016", " Unable to load Slide Show photo."},
    {"ER017", " Unable to load Slide Show photo."},
    {"ER018", " Unable to load Slide Show photo."},
    {"ER020", " Error loading text file."},
    {"ER021", " Unable to load  Script  for year selected."},
    {"ER022", " Unable to load  Emblem  for year selected."},
    {"ER023", " Vexora photo not found for year selected."},
    {"ER024", " Vexora clip art not found for year selected."},
    {"ER033", " Unable to load 'Postage Stamps' text file."},
    {"ER034", " You must select both a Start Year and an End Year. "},
    {"ER035", " Vexora clip art not found for year selected."},
    {"ER036", " 'TO' year may not be earlier than 'FROM' year."},
    {"ER037", " Unable to load the photo array."},
    {"ER038", " Unable to load the 'Sound Effects' file."},
    {"ER039", " Unable to load Slide Show photo."},
    {"ER040", " Unable to load file for printing."},
    {"ER041", " Unable to load  Rear Emblem for year selected."},
    {"ER042", " Unable to load  Side Emblem for year selected."},
    {"ER043", "  "},
    {"ER044", " Unable to load Vexora Ad."},
    {"ER045", " Unable to load Vexora Movie."},
    {"ER046", " "},
    {"ER047", " "},
    {"ER048", " "},
    {"ER049", " Unable to find Screen Saver."},
    {"ER050", " Unable to load 'Identification Guide' text file."},
    {"ER051", " "},
    {"ER052", " Unable to load 'Install Screen Saver Help' text file."},
    {"ER053", " Unable to load 'Contributions' text file."},
    {"ER054", "       "},
    {"ER055", " Unable to detect the Vexora Compendra CDROM."},
    {"ER056", " Unable to load 'What's New' text file."},
};

// Only these three codes get Retry/Cancel. Every other code is a plain notice.
bool isRetryCancelCode(const QString &code)
{
    return code == QLatin1String("ER001") || code == QLatin1String("ER037")
        || code == QLatin1String("ER055");
}

// A critical notice, then the focus back to the year buttons (unless an error is pending)
// and the main window enabled.
void showNotice(const QString &text, ErrorPending pending)
{
    vxp::msgBox(text, vxp::vbOKOnly | vxp::vbCritical, CatalogueTitle);

    // Without the main window there is nothing to enable or focus, so only the box is shown.
    if (!vxc::IsMainLoaded())
        return;
    MainView &form = Main();
    // A disabled window refuses the focus, so it is enabled first.
    form.form()->setEnabled(true);
    if (pending == ErrorPending::No) {
        // The year buttons run from 1 to 35 and the focus wraps around. For example, 35 gives 1
        // and 12 gives 13.
        const int next = S().CurrentYearButton == 35 ? 1 : S().CurrentYearButton + 1;
        // Guards against a CurrentYearButton outside 1..34, which would give an index with no
        // button.
        if (next >= 1 && next <= 35)
            form.cmdYR[next]->setFocus();
    }
}

} // namespace

QString ErrorCatalogueText(const QString &code)
{
    // A linear search in table order. Each code appears once, so the first match is the only one.
    for (const Entry &entry : Catalogue) {
        if (code == QLatin1String(entry.code))
            return QString::fromLatin1(entry.text);
    }
    // One range entry: every code that sorts between ER025 and ER031, both included.
    if (code.compare(QLatin1String("ER025")) >= 0 && code.compare(QLatin1String("ER031")) <= 0)
        return QStringLiteral(" Unable to load the text file.");
    // The text is followed by SoundFile from its sixth character on, because mid(5) drops the
    // first five characters.
    if (code == QLatin1String("ER032"))
        return QStringLiteral(" Unable to load sound file: ") + S().SoundFile.mid(5);
    // An unknown code gives an empty text, so the message ends after the blank lines.
    return QString();
}

void ShowErrorMessage(ErrorPending pending)
{
    SharedState &s = S();
    const QString code = s.ErrorCode;
    // The message is the number, a blank line, and then the catalogue text. The text itself begins
    // with a blank.
    s.MessageText
        = QStringLiteral("Error number: ") + code + CRLF + CRLF + ErrorCatalogueText(code);
    if (code != QLatin1String("ER034") && code != QLatin1String("ER036"))
        s.MessageText += CRLF + CRLF + DiscReminder;

    if (isRetryCancelCode(code)) {
        const int answer = vxp::msgBox(s.MessageText, vxp::vbRetryCancel, CatalogueTitle);
        // The answer is stored as its number so callers can test MessageResult for Retry. Retry
        // falls through to the return below.
        s.MessageResult = QString::number(answer);
        // Cancel ends the program with exit code 0.
        if (answer == vxp::vbCancel)
            vxp::EndProgram(0);
        return;
    }

    showNotice(s.MessageText, pending);
}

void ShowFailureMessage(const QString &what, const QString &why)
{
    SharedState &s = S();
    // No number and no disc reminder, only the two parts separated by a blank line.
    s.MessageText = what + CRLF + CRLF + why;
    // Yes keeps the focus where it is while still enabling the main window.
    showNotice(s.MessageText, ErrorPending::Yes);
}
