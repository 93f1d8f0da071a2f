// Speed of opening an advertisement of 1,600 by 2,000 pixels in the viewer, from the
// click on "Advertisement" to the viewer on screen, and of closing it again.
#include "content/app.h"
#include "content/windows.h"
#include "main/form1.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "support/picture_files.h"
#include "viewers/frmScroll.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A printed page: a photo-like gradient and columns of lettering, as an advertisement is.
QByteArray advertisementBytes()
{
    // Draws the page at the advertisement's size, 1,600 by 2,000 pixels, and encodes it as a JPEG
    // at quality 85.
    QImage image(1600, 2000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 1600, 2000);
    gradient.setColorAt(0, QColor(250, 240, 220));
    gradient.setColorAt(1, QColor(60, 70, 110));
    painter.fillRect(image.rect(), gradient);
    QFont font = painter.font();
    font.setPixelSize(22);
    painter.setFont(font);
    // The 70 lines sit 24 pixels apart from y = 300, so the last one is at 300 + 69 × 24 = 1,956,
    // inside the page.
    for (int line = 0; line < 70; ++line)
        painter.drawText(60, 300 + line * 24,
                         QStringLiteral("The 1985 Vexora: line %1 of the advertisement's copy, "
                                        "set in three columns across the page.")
                             .arg(line));
    // Ends painting so the image is complete before it is encoded.
    painter.end();
    return encodedPicture(image, "JPG", 85);
}

void BM_OpenAdvertisement1600x2000(benchmark::State &state)
{
    QTemporaryDir disc;
    QDir().mkpath(disc.filePath(QStringLiteral("ads")));
    QFile file(disc.filePath(QStringLiteral("ads/85gmvx00.jpg")));
    file.open(QIODevice::WriteOnly);
    file.write(advertisementBytes());
    file.close();
    // The temporary folder is mapped as drive E and made the disc root, so the viewer finds the
    // file at E:.
    vxp::DriveMap::map(QLatin1Char('E'), disc.path());
    vxp::setScreenSizeOverride(QSize(800, 600));
    S().DiscRoot = QStringLiteral("E:");

    Form1 &form = Form1::instance();
    form.panYear->setCaption(QStringLiteral("1985"));
    bool shown = false;
    // At each window shown through the hook, this records whether it is visible, then clicks the
    // viewer's SSCommand1 so that cmdAd_Click returns and each iteration times an open and a
    // close.
    vxp::setModalHook([&shown](QWidget *window) {
        shown = window->isVisible();
        static_cast<frmScroll *>(window)->SSCommand1_Click();
    });
    for (auto _ : state) {
        form.cmdAd_Click();
        // Destroys the closed viewer within the timed iteration, so viewers do not pile up across
        // iterations.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (!shown)
        state.SkipWithError("the viewer was not shown");
    // Clears the hook, screen size and drive map so later benchmarks start without them.
    vxp::setModalHook(nullptr);
    vxp::setScreenSizeOverride(QSize());
    vxp::DriveMap::clear();
}
BENCHMARK(BM_OpenAdvertisement1600x2000)->Unit(benchmark::kMillisecond);

} // namespace
