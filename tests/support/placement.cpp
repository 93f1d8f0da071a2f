#include "support/placement.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWindow>

#include <gtest/gtest.h>

bool runOnScreen(QSize screen, const QString &filter, QString *output)
{
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screens.json"));
    const QJsonObject only {{"name", "S"},
                            {"x", 100},
                            {"y", 100},
                            {"width", screen.width()},
                            {"height", screen.height()},
                            {"logicalDpi", 96},
                            {"logicalBaseDpi", 96},
                            {"dpr", 1}};
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(QJsonDocument(QJsonObject {{"screens", QJsonArray {only}}}).toJson()) < 0)
        return false;
    file.close();

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                       QStringLiteral("offscreen:configfile=") + config);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=") + filter});
    const bool finished = child.waitForFinished(180000);
    if (!finished)
        child.kill();
    child.waitForFinished();
    *output = QString::fromLocal8Bit(child.readAll());
    // A filter that names no test passes nothing.
    static const QRegularExpression passed(QStringLiteral("\\[  PASSED  \\] [1-9]"));
    return finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0
        && passed.match(*output).hasMatch();
}

void runOnBothScreens(const QString &filter)
{
    for (const QSize screen : {QSize(800, 600), QSize(1024, 768)}) {
        SCOPED_TRACE(testing::Message() << screen.width() << "x" << screen.height());
        QString output;
        EXPECT_TRUE(runOnScreen(screen, filter, &output)) << output.toStdString();
    }
}

LateFramingWindowManager::LateFramingWindowManager(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    // The offscreen platform draws no frame round a frameless window. A window made
    // already keeps its frame until the platform draws it anew, as it sets its state.
    window->setWindowFlag(Qt::FramelessWindowHint);
    if (QWindow *handle = window->windowHandle()) {
        handle->setFlags(handle->flags() | Qt::FramelessWindowHint);
        handle->setWindowStates(handle->windowStates());
    }
    window->installEventFilter(this);
}

bool LateFramingWindowManager::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || event->spontaneous())
        return false;
    // The first request is the place where the window is shown; then each new place.
    const bool shown = !m_requests.isEmpty();
    const bool request = event->type() == QEvent::Show
        || (shown && (event->type() == QEvent::Move || event->type() == QEvent::Resize));
    if (request && (!shown || m_requests.last() != m_window->geometry()))
        m_requests.append(m_window->geometry());
    return false;
}

void LateFramingWindowManager::answer()
{
    if (!m_window)
        return;
    QWindow *handle = m_window->windowHandle();
    handle->setFlags(handle->flags() & ~Qt::FramelessWindowHint);
    handle->setWindowStates(handle->windowStates());
    // The first answer tells the place where the window was shown, with its frame.
    // Requests queued behind each other are answered together, with the latest place,
    // and the program may ask again meanwhile.
    handle->setGeometry(m_requests.value(0, m_window->geometry()));
    QCoreApplication::processEvents();
    constexpr int MostAnswers = 100;
    qsizetype answered = 1;
    for (int i = 0; answered < m_requests.size() && i < MostAnswers; ++i) {
        answered = m_requests.size();
        handle->setGeometry(m_requests.last());
        QCoreApplication::processEvents();
    }
    m_window->removeEventFilter(this);
}
