// Takes pictures of the windows on a demo disc, for a person to look at:
//   grab-screens DISC-FOLDER OUTPUT-FOLDER
// Message boxes are not shown: their texts go to the standard error.

#include "content/app.h"
#include "content/photo_list.h"
#include "content/windows.h"
#include "main/form1.h"
#include "main/main_windows.h"
#include "platform/mm_control.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/rich_text_box.h"
#include "platform/screen.h"
#include "viewers/frmSlide.h"
#include "viewers/txtForm.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

namespace {

// Showing the window and then processing events lets layout and paint requests take effect before
// grab(). A failed save is only reported on the standard error, and the run goes on.
void save(QWidget &window, const QString &file)
{
    window.show();
    QCoreApplication::processEvents();
    if (!window.grab().save(file))
        QTextStream(stderr) << "cannot write " << file << '\n';
}

// Deletes requested with deleteLater() normally run from the event loop, which this program never
// enters. Sending the DeferredDelete events here destroys those objects at a chosen point.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform is used unless the caller chose another, and it must be set before
    // QApplication is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Q_INIT_RESOURCE(resources);
    // The window classes are registered before any code below asks Windows for one.
    registerWindows();
    const QStringList arguments = QCoreApplication::arguments();
    // The argument list includes the program name, so 3 means exactly two folders; exit code 2
    // marks a usage error.
    if (arguments.size() != 3) {
        QTextStream(stderr) << "usage: grab-screens DISC-FOLDER OUTPUT-FOLDER\n";
        return 2;
    }
    const QString disc = QDir(arguments.at(1)).absolutePath();
    const QString out = QDir(arguments.at(2)).absolutePath();
    QDir().mkpath(out);

    vxp::setMsgBoxHandler([](const vxp::MsgBoxRequest &request) {
        QTextStream(stderr) << request.prompt << '\n';
        // Retry/Cancel boxes are answered Cancel, so a retry prompt ends instead of repeating;
        // every other box is answered OK.
        return request.buttons() == vxp::vbRetryCancel ? int(vxp::vbCancel) : int(vxp::vbOK);
    });
    // Modal windows return at once and stay loaded, to be driven from here.
    vxp::setModalHook([](QWidget *window) { window->hide(); });
    vxp::MMControl::setPlaybackEnabled(false);
    vxp::DriveMap::clear();
    // Drive E: resolves to the disc folder, so the E: paths set below reach the files given on the
    // command line.
    vxp::DriveMap::map(QLatin1Char('E'), disc);
    // A fixed clock makes any time the slide window shows the same on every run.
    frmSlide::setClockSource([] { return QDateTime(QDate(2001, 7, 4), QTime(15, 42, 7)); });

    // Both roots must be set before BuildPhotoList, which builds S().PhotoFiles and S().PhotoCount
    // used below.
    S().DiscRoot = QStringLiteral("E:");
    S().PhotoRoot = QStringLiteral("E:");
    BuildPhotoList();
    Form1 &f = Form1::instance();
    f.cmdYR_Click(19); // 1985
    f.cmdSlide_Click();
    frmSlide &w = Windows::get<frmSlide>();
    // The timer handler is called directly rather than waiting for its timer to fire.
    w.Timer3_Timer();
    save(w, out + QStringLiteral("/slide-year.png"));
    // The knives are photographed wider than high.
    for (int i = 1; i <= S().PhotoCount; ++i) {
        if (S().PhotoFiles.at(i).contains(QLatin1String("\\TE"))) {
            S().PhotoIndex = static_cast<int16_t>(i - 1);
            break;
        }
    }
    w.ShowNextSlide();
    save(w, out + QStringLiteral("/slide-item.png"));
    // Stop hands the knives back to the main window.
    w.mmSlide_StopClick();
    flushDeletes();
    save(f, out + QStringLiteral("/main-after-stop.png"));
    f.hide();

    // With a 640 x 480 screen, the slide window is fetched again from Windows after
    // cmdSlide_Click.
    vxp::setScreenSizeOverride(QSize(640, 480));
    f.cmdSlide_Click();
    frmSlide &small = Windows::get<frmSlide>();
    small.Timer3_Timer();
    small.ShowNextSlide();
    save(small, out + QStringLiteral("/slide-640.png"));
    small.hide();

    vxp::setScreenSizeOverride(QSize(800, 600));
    // The title is set before Form_Load, and E: here is the drive mapped to the disc folder above.
    S().TextTitle = QStringLiteral("The Vexora Compendra       1967 Description");
    txtForm viewer;
    viewer.Form_Load();
    viewer.rtbText->setFileName(QStringLiteral("E:\\RichText\\67desc.rtf"));
    save(viewer, out + QStringLiteral("/viewer-1967.png"));
    viewer.hide();

    // Resetting the app and flushing pending deletes destroys the windows while QApplication still
    // exists.
    App::reset();
    flushDeletes();
    return 0;
}
