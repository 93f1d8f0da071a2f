#pragma once

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

// The controls the windows are built from, with the behaviour the program relies on:
// 3D push buttons and panels, option buttons, the spin button, picture boxes that size
// themselves to their picture, image controls that stretch theirs, and timers.
class QKeyEvent;

namespace vxp {

// Key codes as the program's key handlers see them.
enum KeyCode : int {
    vbKeySpace = 32,
    vbKeyComma = 188,
    vbKeyPeriod = 190,
};

// Turns a Qt key into the key code above (the virtual-key numbering); 0 when unknown.
int virtualKeyCode(int qtKey);

// Mouse buttons as the handlers see them: 1 left, 2 right, 4 middle.
int mouseButtonCode(Qt::MouseButton button);

// Reads a picture file (content path). Fails with an error text when the file is
// missing, unreadable, not a picture, or when the decoder reports damaged or missing
// data (a truncated JPEG decodes as a full image with grey rows: that counts as damage).
bool loadPicture(const QString &contentPath, QImage *picture, QString *error = nullptr);
bool decodePicture(const QByteArray &data, QImage *picture, QString *error = nullptr);

// 3D push button. Space, Return and Enter press it when it has the focus, unless its
// owner handles those keys itself (the owner then decides through KeyDown alone). The
// focus is always drawn, not only after keyboard navigation: the program moves the focus
// itself and the keys act on the focused button.
class SSCommand : public QPushButton
{
    Q_OBJECT
public:
    explicit SSCommand(const QString &caption = QString(), QWidget *parent = nullptr);
    QString Caption() const { return text(); }
    void setCaption(const QString &caption);
    void setTabStop(bool tabStop);
    bool ownerHandlesKeys() const { return m_ownerHandlesKeys; }
    void setOwnerHandlesKeys(bool handles) { m_ownerHandlesKeys = handles; }

signals:
    void Click();
    void KeyDown(int keyCode, int shift);

protected:
    void initStyleOption(QStyleOptionButton *option) const override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool m_ownerHandlesKeys = false;
};

// A window's cancel button: Esc (without modifiers) presses it, whichever control of the
// window has the focus. Call from the window's keyPressEvent; true when the key was taken.
bool pressCancelButton(QKeyEvent *event, SSCommand *cancelButton);

// Captions and fonts. The windows were laid out for narrower fonts than many desktops
// have; a caption that does not fit its control in the control's font is drawn in a
// smaller point size of that font instead of being cut. The font the control was given
// comes back as soon as the caption fits in it again.

// The text a control shows as its caption and the rectangle (control coordinates) it has
// for it; false for a control without a caption. Word-wrapped labels give their lines in
// flags (Qt::TextWordWrap).
bool captionRoom(const QWidget *control, QString *text, QRect *room, int *flags = nullptr);
// Shrinks the control's font until its caption fits (for controls with a caption).
void fitCaptionFont(QWidget *control);
// Fits the caption of every control of a window or panel.
void fitCaptionFonts(QWidget *root);

// 3D panel: a caption, or a progress gauge when FloodType is set. Opaque, in the face
// colour, so that its text stays readable over a photo.
class SSPanel : public QFrame
{
    Q_OBJECT
public:
    explicit SSPanel(const QString &caption = QString(), QWidget *parent = nullptr);
    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    int FloodPercent() const { return m_floodPercent; }
    void setFloodPercent(int percent);
    void setFloodShowPct(bool show);
    void setGauge(bool gauge);
    bool isGauge() const { return m_gauge; }
    // Where the caption is drawn.
    QRect captionRect() const { return contentsRect().adjusted(2, 0, -2, 0); }
    void setAlignment(Qt::Alignment alignment);

signals:
    void Click();
    void DblClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString m_caption;
    int m_floodPercent = 0;
    bool m_gauge = false;
    bool m_showPercent = true;
    Qt::Alignment m_alignment = Qt::AlignCenter;
};

// 3D option button.
class SSOption : public QRadioButton
{
    Q_OBJECT
public:
    explicit SSOption(const QString &caption = QString(), QWidget *parent = nullptr);
    bool Value() const { return isChecked(); }
    void setValue(bool value) { setChecked(value); }

signals:
    void Click();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
};

// Spin button: two arrow halves; the upper raises SpinUp, the lower SpinDown.
class SpinButton : public QWidget
{
    Q_OBJECT
public:
    explicit SpinButton(QWidget *parent = nullptr);

signals:
    void SpinUp();
    void SpinDown();

private:
    QPushButton *m_up;
    QPushButton *m_down;
};

// Picture box: holds a picture (sizing itself to it when AutoSize is on) and child
// controls; reports mouse presses with the button code.
class PictureBox : public QLabel
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);
    void setAutoSize(bool autoSize) { m_autoSize = autoSize; }
    void setPicture(const QImage &picture);
    QImage Picture() const { return m_picture; }
    void clearPicture();

signals:
    void MouseDown(int button, int shift, int x, int y);
    void Click();
    void DblClick();

protected:
    bool event(QEvent *event) override;

private:
    QImage m_picture;
    bool m_autoSize = true;
};

// Image control: shows its picture stretched to its own size.
class ImageBox : public QWidget
{
    Q_OBJECT
public:
    explicit ImageBox(QWidget *parent = nullptr);
    void setPicture(const QImage &picture);
    QImage Picture() const { return m_picture; }
    void clearPicture();
    void setStretch(bool stretch)
    {
        m_stretch = stretch;
        update();
    }

signals:
    void MouseDown(int button, int shift, int x, int y);
    void Click();
    void DblClick();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
    bool m_stretch = true;
};

// Timer with an interval in milliseconds; an interval of 0 stops it.
class Timer : public QObject
{
    Q_OBJECT
public:
    explicit Timer(QObject *parent = nullptr);
    int Interval() const { return m_interval; }
    void setInterval(int milliseconds);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isRunning() const { return m_timer.isActive(); }
    // A precise timer keeps to the millisecond; by default a tick may come a little late.
    void setPrecise(bool precise)
    {
        m_timer.setTimerType(precise ? Qt::PreciseTimer : Qt::CoarseTimer);
    }

signals:
    void Tick();

private:
    void apply();
    QTimer m_timer;
    int m_interval = 0;
    bool m_enabled = true;
};

} // namespace vxp
