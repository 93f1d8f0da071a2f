/*
 * Runs all the registered benchmarks in one headless Qt application. The window registry and an
 * OK-answering message box handler are set up before the benchmark library starts, and App::reset
 * destroys every window after the last benchmark.
 */
#include "content/app.h"
#include "main/main_windows.h"
#include "platform/msgbox.h"

#include <QApplication>

#include <benchmark/benchmark.h>

// Every benchmark program runs headless; message boxes answer OK at once.
int main(int argc, char **argv)
{
    // A platform the caller has already set is kept; the offscreen one has to be set before
    // QApplication is built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(resources);
    registerWindows();
    vxp::setMsgBoxHandler([](const vxp::MsgBoxRequest &) { return int(vxp::vbOK); });
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    App::reset();
    return 0;
}
