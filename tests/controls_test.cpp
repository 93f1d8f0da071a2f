#include "platform/controls.h"
#include "support/fixture.h"

#include <QSignalSpy>
#include <QTest>

namespace {

class ControlsTest : public AppTest
{
};

TEST_F(ControlsTest, PicturesThatCannotBeLoadedFail)
{
    const QByteArray good = ContentTree::jpegBytes(QSize(300, 200));
    QByteArray corruptScan = good;
    for (qsizetype i = corruptScan.size() / 2; i < corruptScan.size() / 2 + 200; ++i)
        corruptScan[i] = char(0xFF);
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool loads;
    };
    const Case cases[] = {
        {"good.jpg", good, true},
        {"truncated.jpg", good.left(good.size() * 2 / 3), false},
        {"header-only.jpg", good.left(300), false},
        {"text.jpg", QByteArray("no picture at all"), false},
        {"empty.jpg", QByteArray(), false},
        {"damaged.jpg", corruptScan, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        tree.addFile(QLatin1String(c.name), c.bytes);
        QImage picture;
        QString error;
        EXPECT_EQ(
            vxp::LoadPicture(QStringLiteral("E:\\") + QLatin1String(c.name), &picture, &error),
            c.loads);
        EXPECT_EQ(picture.isNull(), !c.loads);
        EXPECT_EQ(error.isEmpty(), c.loads);
    }
    QImage picture;
    EXPECT_FALSE(vxp::LoadPicture(QStringLiteral("E:\\missing.jpg"), &picture));
}

TEST_F(ControlsTest, PushButtonReportsKeysAndIgnoresSpace)
{
    vxp::SSCommand button(QStringLiteral("1967"));
    QSignalSpy keys(&button, &vxp::SSCommand::KeyDown);
    QSignalSpy clicks(&button, &vxp::SSCommand::Click);
    QTest::keyClick(&button, Qt::Key_Comma);
    QTest::keyClick(&button, Qt::Key_Period);
    QTest::keyClick(&button, Qt::Key_Space);
    ASSERT_EQ(keys.size(), 3);
    EXPECT_EQ(keys.at(0).at(0).toInt(), 188);
    EXPECT_EQ(keys.at(1).at(0).toInt(), 190);
    EXPECT_EQ(keys.at(2).at(0).toInt(), 32);
    EXPECT_EQ(clicks.size(), 0);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks.size(), 1);
}

TEST_F(ControlsTest, PictureBoxSizesItselfAndReportsButtons)
{
    vxp::PictureBox box;
    box.setPicture(QImage(120, 45, QImage::Format_RGB32));
    EXPECT_EQ(box.size(), QSize(120, 45));
    QSignalSpy downs(&box, &vxp::PictureBox::MouseDown);
    QTest::mousePress(&box, Qt::RightButton);
    QTest::mousePress(&box, Qt::LeftButton);
    ASSERT_EQ(downs.size(), 2);
    EXPECT_EQ(downs.at(0).at(0).toInt(), 2);
    EXPECT_EQ(downs.at(1).at(0).toInt(), 1);
}

TEST_F(ControlsTest, TimerWithIntervalZeroIsStopped)
{
    vxp::Timer timer;
    EXPECT_FALSE(timer.isRunning());
    timer.setInterval(5000);
    EXPECT_TRUE(timer.isRunning());
    timer.setInterval(0);
    EXPECT_FALSE(timer.isRunning());
    timer.setInterval(10);
    QSignalSpy ticks(&timer, &vxp::Timer::Tick);
    EXPECT_TRUE(ticks.wait(2000));
}

TEST_F(ControlsTest, GaugeKeepsItsPercentInRange)
{
    vxp::SSPanel gauge;
    gauge.setGauge(true);
    gauge.setFloodPercent(140);
    EXPECT_EQ(gauge.FloodPercent(), 100);
    gauge.setFloodPercent(-3);
    EXPECT_EQ(gauge.FloodPercent(), 0);
}

} // namespace
