/*
 * Tests the platform controls on their own, without the main form. It covers picture loading, the
 * SSCommand push button's key, click and focus handling, SSPanel painting and its gauge,
 * PictureBox sizing and mouse reports, and the Timer's interval rule. Paths under "E:\\" resolve
 * to the fixture's content tree, so tree.addFile makes a file that loadPicture can find.
 */
#include "platform/controls.h"
#include "support/fixture.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

namespace {

class ControlsTest : public AppTest
{
};

TEST_F(ControlsTest, PicturesThatCannotBeLoadedFail)
{
    // A valid 300 by 200 JPEG is the source of every bad case, so each bad case differs from a
    // good file only in the way it is named.
    const QByteArray good = ContentTree::jpegBytes(QSize(300, 200));
    QByteArray corruptScan = good;
    // 200 bytes are overwritten starting at the middle of the scan, which keeps the header intact
    // but breaks the picture data.
    for (qsizetype i = corruptScan.size() / 2; i < corruptScan.size() / 2 + 200; ++i)
        corruptScan[i] = char(0xFF);
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool loads;
    };
    // The cases are the good file, two thirds of it, its first 300 bytes, plain text, an empty
    // file and the damaged scan.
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
        // loadPicture returns success, fills the picture only on success and sets the error text
        // only on failure.
        EXPECT_EQ(
            vxp::loadPicture(QStringLiteral("E:\\") + QLatin1String(c.name), &picture, &error),
            c.loads);
        EXPECT_EQ(picture.isNull(), !c.loads);
        EXPECT_EQ(error.isEmpty(), c.loads);
    }
    QImage picture;
    // A missing file fails too, and the error argument can be left out.
    EXPECT_FALSE(vxp::loadPicture(QStringLiteral("E:\\missing.jpg"), &picture));
}

TEST_F(ControlsTest, PushButtonKeysPressItUnlessItsOwnerHandlesThem)
{
    // keyCode is the value KeyDown must report, and clicksAlone is how many clicks the key gives
    // when the owner does not take the keys.
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int keyCode;
        int clicksAlone;
    };
    const Case cases[] = {
        {Qt::Key_Space, Qt::NoModifier, 32, 1},     {Qt::Key_Return, Qt::NoModifier, 13, 1},
        {Qt::Key_Enter, Qt::KeypadModifier, 13, 1}, {Qt::Key_Comma, Qt::NoModifier, 188, 0},
        {Qt::Key_Period, Qt::NoModifier, 190, 0},   {Qt::Key_A, Qt::NoModifier, 65, 0},
    };
    // KeyDown is emitted in both modes; when the owner handles keys, no key ever clicks, and
    // otherwise only Space, Return and keypad Enter do.
    for (bool ownerHandles : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << "key " << c.keyCode << " owner " << ownerHandles);
            vxp::SSCommand button(QStringLiteral("1967"));
            button.setOwnerHandlesKeys(ownerHandles);
            QSignalSpy keys(&button, &vxp::SSCommand::KeyDown);
            QSignalSpy clicks(&button, &vxp::SSCommand::Click);
            QTest::keyClick(&button, c.key, c.modifiers);
            ASSERT_EQ(keys.size(), 1);
            EXPECT_EQ(keys.at(0).at(0).toInt(), c.keyCode);
            EXPECT_EQ(clicks.size(), ownerHandles ? 0 : c.clicksAlone);
        }
    }
    // Taking the keys does not stop a mouse click from clicking.
    vxp::SSCommand button(QStringLiteral("1967"));
    button.setOwnerHandlesKeys(true);
    QSignalSpy clicks(&button, &vxp::SSCommand::Click);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks.size(), 1);
}

// A key held down repeats itself; the button is pressed once all the same, whichever of its
// keys is held.
TEST_F(ControlsTest, PushButtonHeldKeyPressesItOnce)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        vxp::SSCommand button(QStringLiteral("Print"));
        QSignalSpy clicks(&button, &vxp::SSCommand::Click);
        // sendEvent delivers the event at once, so the clicks are counted with no event loop in
        // between.
        const auto send = [&](QEvent::Type type, bool autoRepeat) {
            QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
            QCoreApplication::sendEvent(&button, &event);
        };
        send(QEvent::KeyPress, false);
        // The window system repeats a held key as further presses, each after a release
        // that is marked as a repeat too.
        for (int i = 0; i < 5; ++i) {
            send(QEvent::KeyRelease, true);
            send(QEvent::KeyPress, true);
        }
        // The final release is not marked as a repeat, and it is the only release that could count
        // as the end of a press.
        send(QEvent::KeyRelease, false);
        EXPECT_EQ(clicks.size(), 1);
    }
}

// Exposes the style option the button paints with.
class ProbedCommand : public vxp::SSCommand
{
public:
    using vxp::SSCommand::SSCommand;
    QStyle::State paintedState() const
    {
        QStyleOptionButton option;
        // initStyleOption fills the option the same way a paint does, so the returned state is
        // what the style draws.
        initStyleOption(&option);
        return option.state;
    }
};

TEST_F(ControlsTest, PushButtonShowsTheFocusTheProgramGaveIt)
{
    QWidget window;
    window.resize(200, 60);
    auto *first = new ProbedCommand(QStringLiteral("1967"), &window);
    auto *second = new ProbedCommand(QStringLiteral("1968"), &window);
    first->setGeometry(10, 10, 80, 30);
    second->setGeometry(100, 10, 80, 30);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    first->setFocus();
    ASSERT_TRUE(first->hasFocus());
    const QImage focused = first->grab().toImage();
    const QStyle::State focusedState = first->paintedState();
    second->setFocus();
    ASSERT_FALSE(first->hasFocus());
    const QImage unfocused = first->grab().toImage();

    EXPECT_TRUE(focusedState & QStyle::State_HasFocus);
    // KeyboardFocusChange must also be set, so that the style draws a focus frame for focus given
    // by code and not only by keyboard.
    EXPECT_TRUE(focusedState & QStyle::State_KeyboardFocusChange);
    EXPECT_FALSE(first->paintedState() & QStyle::State_HasFocus);
    // The grabbed pixels must differ too, so the focus is actually drawn and not only flagged.
    EXPECT_NE(focused, unfocused);
}

TEST_F(ControlsTest, PanelIsOpaqueInTheFaceColour)
{
    QWidget window;
    window.resize(200, 60);
    auto *photo = new QWidget(&window);
    photo->setGeometry(window.rect());
    QPalette dark = photo->palette();
    // A dark photo behind the panel shows through wherever the panel does not paint its own face.
    dark.setColor(QPalette::Window, QColor(0, 0, 64));
    photo->setPalette(dark);
    photo->setAutoFillBackground(true);
    auto *panel = new vxp::SSPanel(QStringLiteral("1967"), &window);
    panel->setGeometry(20, 15, 160, 30);
    window.show();
    const QImage shot = window.grab().toImage();
    const QColor face = panel->palette().color(QPalette::Button);
    // The face colour must differ from the photo, otherwise the pixel checks would pass even for a
    // see-through panel.
    ASSERT_NE(face, QColor(0, 0, 64));
    // Inside the bevel, left of the centred caption; and the photo beside the panel.
    EXPECT_EQ(shot.pixelColor(20 + 5, 15 + 15), face);
    EXPECT_EQ(shot.pixelColor(20 + 150, 15 + 4), face);
    EXPECT_EQ(shot.pixelColor(10, 30), QColor(0, 0, 64));
}

TEST_F(ControlsTest, PictureBoxSizesItselfAndReportsButtons)
{
    vxp::PictureBox box;
    // The box takes the 120 by 45 size of the picture it is given.
    box.setPicture(QImage(120, 45, QImage::Format_RGB32));
    EXPECT_EQ(box.size(), QSize(120, 45));
    QSignalSpy downs(&box, &vxp::PictureBox::MouseDown);
    QTest::mousePress(&box, Qt::RightButton);
    QTest::mousePress(&box, Qt::LeftButton);
    ASSERT_EQ(downs.size(), 2);
    // Presses are reported as 2 for the right button and 1 for the left.
    EXPECT_EQ(downs.at(0).at(0).toInt(), 2);
    EXPECT_EQ(downs.at(1).at(0).toInt(), 1);
}

TEST_F(ControlsTest, TimerWithIntervalZeroIsStopped)
{
    vxp::Timer timer;
    EXPECT_FALSE(timer.isRunning());
    // A non-zero interval starts the timer and 0 stops it.
    timer.setInterval(5000);
    EXPECT_TRUE(timer.isRunning());
    timer.setInterval(0);
    EXPECT_FALSE(timer.isRunning());
    timer.setInterval(10);
    QSignalSpy ticks(&timer, &vxp::Timer::Tick);
    // At a 10 ms interval, a tick must arrive within 2000 ms.
    EXPECT_TRUE(ticks.wait(2000));
}

TEST_F(ControlsTest, GaugeKeepsItsPercentInRange)
{
    vxp::SSPanel gauge;
    gauge.setGauge(true);
    // The percent is clamped to 0..100 in both directions.
    gauge.setFloodPercent(140);
    EXPECT_EQ(gauge.FloodPercent(), 100);
    gauge.setFloodPercent(-3);
    EXPECT_EQ(gauge.FloodPercent(), 0);
}

} // namespace
