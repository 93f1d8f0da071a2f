/*
 * Implements the program's controls on top of Qt widgets and translates Qt keys, mouse buttons and
 * modifiers into the codes the program's handlers expect. Pictures are read through QImageReader
 * under a pixel cap and an allocation limit. A decode counts as failed when an image decoder logs
 * a warning during it, or when a JPEG or BMP stream looks cut short. Buttons, panels and option
 * buttons call fitCaptionFont on each resize and on each font or style change. It measures the
 * caption in the room captionRoom reports, shrinks the font until it fits, and keeps the given
 * font in two dynamic properties so that font can be restored. The process-wide message handler
 * and the g_fitting flag are shared state.
 */
#include "platform/controls.h"

#include "platform/paths.h"
#include "platform/plain_jpeg.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QCheckBox>
#include <QGroupBox>
#include <QImageReader>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include <cstdio>
#include <mutex>

namespace vxp {

// The codes follow the virtual-key numbering, which names the physical key, so < and > give the
// codes of comma and period.
int virtualKeyCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Space:
        return vbKeySpace;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return vbKeyComma;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return vbKeyPeriod;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    default:
        break;
    }
    // Qt's values for the digits and for the letters A to Z equal their ASCII codes, which are
    // also their virtual-key codes, so they pass through unchanged; any other key gives 0.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return qtKey;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qtKey;
    return 0;
}

int mouseButtonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        // Back, forward and any other extra button give 0.
        return 0;
    }
}

namespace {

// The picture decoders report a truncated or corrupt stream only through warnings of their
// logging categories (qt.gui.imageio.*). One message handler and one category filter,
// installed once for the whole process at the first decode, catch those warnings for the
// decode running on the calling thread; every other message goes on to the handler that was
// there before, and the program's own logging rules stay as they are.
thread_local bool t_collecting = false;
// Set by the message handler when a decoder warning arrives while t_collecting is on. Both flags
// are per thread, so decodes on different threads do not see each other's warnings.
thread_local bool t_decoderComplained = false;
// The handler and filter that were in place before listenToDecoders ran; anything not taken here
// is passed on to them.
QtMessageHandler g_previousHandler = nullptr;
QLoggingCategory::CategoryFilter g_previousFilter = nullptr;

// Matches by prefix, so every category under qt.gui.imageio counts; a message without a category
// never does.
bool isDecoderCategory(const char *category)
{
    return category && qstrncmp(category, "qt.gui.imageio", 14) == 0;
}

void decoderMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // A decoder warning during a decode is only recorded, not printed. Outside a decode it is
    // forwarded like any other message, and with no earlier handler the formatted message goes to
    // standard error.
    if (t_collecting && isDecoderCategory(context.category))
        t_decoderComplained = true;
    else if (g_previousHandler)
        g_previousHandler(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

// The decoders' warnings stay on whatever rules the program or the user set.
void decoderCategoryFilter(QLoggingCategory *category)
{
    // The earlier filter runs first so its rules apply. Warnings of the decoder categories are
    // then switched on, because a disabled category would never reach the handler and damage would
    // go unnoticed.
    if (g_previousFilter)
        g_previousFilter(category);
    if (isDecoderCategory(category->categoryName()))
        category->setEnabled(QtWarningMsg, true);
}

void listenToDecoders()
{
    static std::once_flag installed;
    // call_once installs the handler a single time even when several threads decode at once; it is
    // never removed afterwards.
    std::call_once(installed, [] {
        g_previousHandler = qInstallMessageHandler(decoderMessageHandler);
        g_previousFilter = QLoggingCategory::installFilter(decoderCategoryFilter);
    });
}

// The largest picture read: 64 million pixels (256 MB decoded). A header that claims more
// is refused before anything is allocated for it.
constexpr qint64 MaxPicturePixels = 64LL * 1024 * 1024;

// Called before the plain decoder, so a stream cut off before its end marker never takes that
// path, and again after the general decode. The last end marker must follow the first scan marker,
// so a stream cut inside its scan data fails.
bool jpegLooksComplete(const QByteArray &data)
{
    // A complete JPEG stream has an end-of-image marker after its scan data.
    const qsizetype scan = data.indexOf("\xFF\xDA");
    const qsizetype end = data.lastIndexOf("\xFF\xD9");
    return scan >= 0 && end > scan;
}

// A BMP file holds its pixel rows after the headers; the decoder fills rows that a
// truncated file lacks with black instead of failing. Uncompressed rows have a known
// size; a compressed picture must hold the data size its header gives.
bool bmpLooksComplete(const QByteArray &data)
{
    // Little-endian field readers; the size checks below come before any offset they touch.
    const auto u16 = [&data](qsizetype at) {
        return quint32(quint8(data[at])) | quint32(quint8(data[at + 1])) << 8;
    };
    const auto u32 = [&](qsizetype at) { return u16(at) | u16(at + 2) << 16; };
    // 26 bytes cover the fields read for the 12-byte core header, the last of which is at offsets
    // 24 and 25.
    if (data.size() < 26)
        return false;
    // Offset 10 holds where the pixel rows start. Offset 14 holds the size of the header that
    // follows, which selects the layout read below.
    const qint64 pixelsAt = u32(10);
    const quint32 headerSize = u32(14);
    qint64 width = 0;
    qint64 height = 0;
    qint64 bitCount = 0;
    quint32 compression = 0;
    qint64 dataSize = 0;
    if (headerSize == 12) {
        width = u16(18);
        height = u16(20);
        bitCount = u16(24);
    } else {
        // The longer header needs 38 bytes, up to the data size at offset 34.
        if (data.size() < 38)
            return false;
        // Width and height are signed in this header, and a negative height marks rows stored
        // top-down, so the sizes below use absolute values.
        width = qint32(u32(18));
        height = qint32(u32(22));
        bitCount = u16(28);
        compression = u32(30);
        dataSize = u32(34);
    }
    // Compression values 0, 3 and 6 keep plain rows whose size follows from width and bit depth;
    // any other value is checked against the header's data size instead.
    const bool uncompressed = compression == 0 || compression == 3 || compression == 6;
    // Rows are padded to 4 bytes. Example: width 10 at 24 bits gives (240 + 31) / 32 * 4 = 32
    // bytes, 30 of them pixels; a height of 20 then needs pixelsAt + 640 bytes.
    const qint64 rowBytes = (qAbs(width) * bitCount + 31) / 32 * 4;
    const qint64 needed = pixelsAt + (uncompressed ? rowBytes * qAbs(height) : dataSize);
    return data.size() >= needed;
}

int shiftState(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
    // Bits as the handlers see them: 1 Shift, 2 Ctrl, 4 Alt, so Ctrl+Shift gives 3.
    if (modifiers & Qt::ShiftModifier)
        shift |= 1;
    if (modifiers & Qt::ControlModifier)
        shift |= 2;
    if (modifiers & Qt::AltModifier)
        shift |= 4;
    return shift;
}

} // namespace

bool decodePicture(const QByteArray &data, QImage *picture, QString *error)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Orientation tags are not applied, so the picture keeps its pixels as stored.
    reader.setAutoTransform(false);
    // The format is found by probing the bytes, since the buffer has no file name; empty means no
    // installed reader recognises them.
    const QByteArray format = reader.format();
    if (format.isEmpty()) {
        if (error)
            *error = QStringLiteral("Invalid picture");
        return false;
    }
    // A plain colour JPEG, the form of every photo, decodes straight into the picture's
    // rows; whatever it does not take goes the general way below.
    if (format == "jpeg" && jpegLooksComplete(data)
        && decodePlainJpeg(data, MaxPicturePixels, picture))
        return true;
    // The size comes from the header without decoding. Example: 9000 by 8000 claims 72 million
    // pixels, over the 64 million cap, and is refused. A reader that cannot tell the size skips
    // this check and relies on the allocation limit.
    const QSize claimed = reader.size();
    if (claimed.isValid() && qint64(claimed.width()) * claimed.height() > MaxPicturePixels) {
        if (error)
            *error = QStringLiteral("Invalid picture: too large");
        return false;
    }
    // The limit is in megabytes: 64 Mi pixels at 4 bytes each, divided by 1 MiB, gives 256.
    reader.setAllocationLimit(int(MaxPicturePixels * 4 / (1024 * 1024)));
    listenToDecoders();
    // The flag is cleared before the read, and collecting is switched off right after it, so only
    // warnings from this read on this thread count.
    t_decoderComplained = false;
    t_collecting = true;
    QImage image = reader.read();
    t_collecting = false;
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("Invalid picture: ") + reader.errorString();
        return false;
    }
    // A returned image is still refused when a decoder complained or the stream looks cut short,
    // since the decoders hand back full-size images with filled-in rows. The caller's picture is
    // written only once every check has passed.
    if (t_decoderComplained || (format == "jpeg" && !jpegLooksComplete(data))
        || (format == "bmp" && !bmpLooksComplete(data))) {
        if (error)
            *error = QStringLiteral("Invalid picture: damaged or incomplete data");
        return false;
    }
    *picture = image;
    return true;
}

bool loadPicture(const QString &contentPath, QImage *picture, QString *error)
{
    QByteArray data;
    // A file that cannot be read fails with the reader's error text and is never decoded.
    if (!readContentFile(contentPath, MaxPictureFileBytes, &data, error))
        return false;
    return decodePicture(data, picture, error);
}

SSCommand::SSCommand(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
    // Auto-default is turned off; Return and Enter reach keyPressEvent, which decides what they
    // do.
    setAutoDefault(false);
    // Click is raised whenever clicked() fires: by mouse, by key, or by click() called from code.
    connect(this, &QPushButton::clicked, this, &SSCommand::Click);
}

void SSCommand::setCaption(const QString &caption)
{
    setText(caption);
    fitCaptionFont(this);
}

void SSCommand::setTabStop(bool tabStop)
{
    // ClickFocus keeps the button out of the Tab order while a mouse click can still focus it.
    setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void SSCommand::initStyleOption(QStyleOptionButton *option) const
{
    QPushButton::initStyleOption(option);
    // Styles draw the focus frame only after keyboard navigation; here it always shows.
    if (option->state & QStyle::State_HasFocus)
        option->state |= QStyle::State_KeyboardFocusChange;
}

void SSCommand::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // KeyDown is raised for every key before anything else, so the owner sees the key even when
    // the button then acts on it.
    emit KeyDown(virtualKeyCode(key), shiftState(event->modifiers()));
    // When the owner handles keys, Space is swallowed here and in keyReleaseEvent, so the button
    // neither goes down nor clicks. Other keys, Return and Enter included, get the base handling.
    if (m_ownerHandlesKeys && key == Qt::Key_Space) {
        event->accept();
        return;
    }
    const bool pressKey = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    if (m_ownerHandlesKeys || !pressKey) {
        QPushButton::keyPressEvent(event);
        return;
    }
    event->accept();
    // Repeats of a held key are ignored, so holding Return gives one click rather than a stream of
    // them.
    if (event->isAutoRepeat())
        return;
    // Return and Enter click at once, with no release needed.
    if (key == Qt::Key_Space)
        QPushButton::keyPressEvent(event); // down now, clicked on release
    else
        click();
}

void SSCommand::keyReleaseEvent(QKeyEvent *event)
{
    // Pairs with keyPressEvent: the release of a swallowed Space is swallowed too, so no click
    // follows from it.
    if (m_ownerHandlesKeys && event->key() == Qt::Key_Space) {
        event->accept();
        return;
    }
    QPushButton::keyReleaseEvent(event);
}

namespace {

// A new font or style may change whether a caption fits.
void refitCaptionOnFontChange(QWidget *control, const QEvent *event)
{
    // fitCaptionFont's own setFont also raises FontChange; its g_fitting guard keeps that from
    // re-entering.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitCaptionFont(control);
}

} // namespace

void SSCommand::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    // A new size changes the room the caption has, so the caption is measured again.
    fitCaptionFont(this);
}

void SSCommand::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    refitCaptionOnFontChange(this, event);
}

SSPanel::SSPanel(const QString &caption, QWidget *parent)
    : QFrame(parent)
    , m_caption(caption)
{
    // Raised by default; setGauge switches the same panel to sunken.
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    // Filled with the button colour, so nothing behind the panel shows through its caption.
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
}

void SSPanel::setCaption(const QString &caption)
{
    m_caption = caption;
    fitCaptionFont(this);
    update();
}

void SSPanel::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    fitCaptionFont(this);
}

void SSPanel::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    refitCaptionOnFontChange(this, event);
}

void SSPanel::setFloodPercent(int percent)
{
    // Clamped, so 150 shows as 100 and -5 as 0.
    m_floodPercent = qBound(0, percent, 100);
    update();
}

void SSPanel::setFloodShowPct(bool show)
{
    m_showPercent = show;
    update();
}

void SSPanel::setGauge(bool gauge)
{
    m_gauge = gauge;
    setFrameStyle(QFrame::Panel | (gauge ? QFrame::Sunken : QFrame::Raised));
    update();
}

void SSPanel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void SSPanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect inner = captionRect();
    // A gauge draws the flood and the percentage in place of its caption, which is then not drawn.
    if (m_gauge) {
        QRect flood = contentsRect();
        // Integer arithmetic: a 200-pixel contents width at 37% fills 74 pixels.
        flood.setWidth(flood.width() * m_floodPercent / 100);
        painter.fillRect(flood, palette().highlight());
        if (m_showPercent)
            painter.drawText(contentsRect(), Qt::AlignCenter,
                             QString::number(m_floodPercent) + QLatin1Char('%'));
        return;
    }
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    // A caption of several lines (CR LF between them) shows them one under another.
    QString text = m_caption;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Without TextSingleLine the newlines break the text. This choice must match the one in
    // captionRoom, or the fitting would measure different text from what is drawn.
    const int lines = text.contains(QLatin1Char('\n')) ? 0 : int(Qt::TextSingleLine);
    painter.drawText(inner, int(m_alignment) | lines, text);
}

void SSPanel::mousePressEvent(QMouseEvent *event)
{
    // Accepted so the press does not pass to the parent widget; the panel acts only on the
    // release.
    event->accept();
}

void SSPanel::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a left release inside the panel counts, so dragging off before releasing gives no
    // click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
    event->accept();
}

void SSPanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Raised for a double click with any button.
    emit DblClick();
    event->accept();
}

SSOption::SSOption(const QString &caption, QWidget *parent)
    : QRadioButton(caption, parent)
{
    connect(this, &QRadioButton::clicked, this, &SSOption::Click);
}

void SSOption::resizeEvent(QResizeEvent *event)
{
    QRadioButton::resizeEvent(event);
    fitCaptionFont(this);
}

void SSOption::changeEvent(QEvent *event)
{
    QRadioButton::changeEvent(event);
    refitCaptionOnFontChange(this, event);
}

SpinButton::SpinButton(QWidget *parent)
    : QWidget(parent)
    , m_up(new QPushButton(QStringLiteral("\u25B2"), this))
    , m_down(new QPushButton(QStringLiteral("\u25BC"), this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QPushButton *half : {m_up, m_down}) {
        // The halves take no focus, and auto-repeat makes a held half raise its signal repeatedly.
        half->setFocusPolicy(Qt::NoFocus);
        half->setAutoRepeat(true);
        half->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        QFont font = half->font();
        font.setPointSize(6);
        half->setFont(font);
        layout->addWidget(half);
    }
    connect(m_up, &QPushButton::clicked, this, &SpinButton::SpinUp);
    connect(m_down, &QPushButton::clicked, this, &SpinButton::SpinDown);
}

PictureBox::PictureBox(QWidget *parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void PictureBox::setPicture(const QImage &picture)
{
    // Kept as a QImage for Picture(), alongside the pixmap the label shows.
    m_picture = picture;
    setPixmap(QPixmap::fromImage(picture));
    // A null picture leaves the size as it was.
    if (m_autoSize && !picture.isNull())
        resize(picture.size());
}

void PictureBox::clearPicture()
{
    m_picture = QImage();
    clear();
}

namespace {

// The picture controls report the mouse alike: a press as MouseDown with the button code,
// the shift state and the position; a release of the left button as Click; a double click
// as DblClick. False for other events and while the control is disabled (as a disabled
// widget ignores the mouse).
template<typename Box> bool reportMouse(Box *box, QEvent *event)
{
    if (!box->isEnabled())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint at = mouse->position().toPoint();
        emit box->MouseDown(mouseButtonCode(mouse->button()), shiftState(mouse->modifiers()),
                            at.x(), at.y());
        break;
    }
    case QEvent::MouseButtonRelease:
        // Only the left button raises Click, while a press of any button has already raised
        // MouseDown.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            emit box->Click();
        break;
    case QEvent::MouseButtonDblClick:
        emit box->DblClick();
        break;
    default:
        return false;
    }
    // Handled mouse events are accepted and reported as taken, so neither the base class nor the
    // parent gets them.
    event->accept();
    return true;
}

} // namespace

bool PictureBox::event(QEvent *event)
{
    // The mouse is reported first; QLabel::event sees only what reportMouse did not take.
    return reportMouse(this, event) || QLabel::event(event);
}

ImageBox::ImageBox(QWidget *parent)
    : QWidget(parent)
{
}

void ImageBox::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void ImageBox::clearPicture()
{
    m_picture = QImage();
    update();
}

void ImageBox::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Stretched, the picture fills the whole control, smoothed by the render hint; otherwise it is
    // drawn at its own size from the top left and clipped.
    if (m_stretch)
        painter.drawImage(rect(), m_picture);
    else
        painter.drawImage(QPoint(0, 0), m_picture);
}

bool ImageBox::event(QEvent *event)
{
    return reportMouse(this, event) || QWidget::event(event);
}

Timer::Timer(QObject *parent)
    : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &Timer::Tick);
}

void Timer::setInterval(int milliseconds)
{
    // A negative interval counts as 0, which keeps the timer stopped.
    m_interval = qMax(0, milliseconds);
    apply();
}

void Timer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    apply();
}

void Timer::apply()
{
    // Both conditions are needed to run. QTimer::start restarts the countdown, so changing the
    // interval of a running timer begins a full new period.
    if (m_enabled && m_interval > 0)
        m_timer.start(m_interval);
    else
        m_timer.stop();
}

namespace {

// The font a control was given, kept while it shows a smaller one, and the smaller one:
// a font set on the control since then is the one it was given.
const char *const GivenFontKey = "vxGivenFont";
const char *const FittedFontKey = "vxFittedFont";
// The smallest size a caption shrinks to.
constexpr qreal SmallestPoints = 4.0;
// Set while fitCaptionFont calls setFont, whose FontChange event would otherwise call it again
// through changeEvent.
bool g_fitting = false;

// Fills the style option the way the button's own painting does, so the style returns the same
// contents rectangle it draws the caption in.
QRect buttonRoom(const QAbstractButton *button, QStyle::SubElement element)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    if (const auto *push = qobject_cast<const QPushButton *>(button)) {
        if (push->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        if (push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
    }
    return button->style()->subElementRect(element, &option, button);
}

QRect lineEditRoom(const QLineEdit *edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    // The frame width is asked of the style only for framed edits; a frameless edit gives its text
    // the whole contents rectangle.
    option.lineWidth = edit->hasFrame()
        ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
        : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (edit->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    // The line edit keeps a margin of its own inside that rectangle.
    return room.marginsRemoved(edit->textMargins()).adjusted(2, 1, -2, -1);
}

bool fitsIn(const QFont &font, const QString &text, const QRect &room, int flags)
{
    const QFontMetricsF metrics(font);
    // Wrapped text is laid out within the room's width and its wrapped height is checked;
    // otherwise the text's own size, line breaks included, is compared.
    if (flags & Qt::TextWordWrap) {
        const QRectF needed = metrics.boundingRect(QRectF(room), flags, text);
        return needed.width() <= room.width() && needed.height() <= room.height();
    }
    const QSizeF needed = metrics.size(flags, text);
    return needed.width() <= room.width() && needed.height() <= room.height();
}

} // namespace

bool captionRoom(const QWidget *control, QString *text, QRect *room, int *flags)
{
    // Buttons and group boxes measure with TextShowMnemonic, so an ampersand before a letter takes
    // no width, as when drawn.
    int textFlags = Qt::TextShowMnemonic;
    QString caption;
    QRect rect;
    if (const auto *panel = qobject_cast<const SSPanel *>(control)) {
        // A gauge shows its percentage, not a caption, and is never fitted.
        if (panel->isGauge())
            return false;
        caption = panel->Caption();
        caption.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        // Uses the same single- or multi-line choice as SSPanel::paintEvent, so the text is
        // measured as it is drawn.
        textFlags = caption.contains(QLatin1Char('\n')) ? 0 : int(Qt::TextSingleLine);
        rect = panel->captionRect();
    } else if (const auto *push = qobject_cast<const QPushButton *>(control)) {
        caption = push->text();
        rect = buttonRoom(push, QStyle::SE_PushButtonContents);
    } else if (const auto *radio = qobject_cast<const QRadioButton *>(control)) {
        caption = radio->text();
        rect = buttonRoom(radio, QStyle::SE_RadioButtonContents);
    } else if (const auto *check = qobject_cast<const QCheckBox *>(control)) {
        caption = check->text();
        rect = buttonRoom(check, QStyle::SE_CheckBoxContents);
    } else if (const auto *label = qobject_cast<const QLabel *>(control)) {
        // Pictures and rich text are not plain captions and keep their font.
        if (!label->pixmap().isNull() || Qt::mightBeRichText(label->text()))
            return false;
        caption = label->text();
        const int margin = label->margin();
        rect = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        textFlags = label->wordWrap() ? int(Qt::TextWordWrap) : 0;
    } else if (const auto *edit = qobject_cast<const QLineEdit *>(control)) {
        // Only a text box that nobody types into holds a caption.
        if (!edit->isReadOnly())
            return false;
        caption = edit->text();
        rect = lineEditRoom(edit);
        textFlags = Qt::TextSingleLine;
    } else if (const auto *group = qobject_cast<const QGroupBox *>(control)) {
        caption = group->title();
        const int indent = group->style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
        rect = group->rect().adjusted(indent, 0, -indent, 0);
        rect.setHeight(group->contentsRect().top() > 0 ? group->height() : rect.height());
    } else {
        return false;
    }
    // A blank caption counts as none, and fitCaptionFont then puts back the given font.
    if (caption.trimmed().isEmpty())
        return false;
    if (text)
        *text = caption;
    if (room)
        *room = rect;
    if (flags)
        *flags = textFlags;
    return true;
}

void fitCaptionFont(QWidget *control)
{
    if (g_fitting)
        return;
    QString text;
    QRect room;
    int flags = 0;
    const QVariant fitted = control->property(FittedFontKey);
    // A font set on the control since it was last fitted is the one it is given now.
    if (fitted.isValid() && fitted.value<QFont>() != control->font()) {
        // Example: a control fitted down to 7 points that is then given a 12-point font loses both
        // properties, and 12 points becomes the given font to fit from.
        control->setProperty(GivenFontKey, QVariant());
        control->setProperty(FittedFontKey, QVariant());
    }
    const QVariant given = control->property(GivenFontKey);
    // Fitting always starts from the given font, so a caption that has become shorter, or a room
    // that has grown, gets the larger size back.
    const QFont givenFont = given.isValid() ? given.value<QFont>() : control->font();
    QFont font = givenFont;
    // A control with no caption or no room keeps the given font, which is restored if a smaller
    // one was in use.
    if (captionRoom(control, &text, &room, &flags) && room.width() > 0 && room.height() > 0) {
        qreal points = font.pointSizeF();
        // Steps of a quarter point. Example: a 9-point caption that fits at none of 8.75 down to 4
        // stops at 4 and is drawn at 4 points even though it still does not fit.
        while (!fitsIn(font, text, room, flags)) {
            if (points > 0) {
                if (points <= SmallestPoints)
                    break;
                points = qMax(SmallestPoints, points - 0.25);
                font.setPointSizeF(points);
            } else {
                // A font sized in pixels reports no point size; it loses one pixel per step, down
                // to 5.
                if (font.pixelSize() <= 5)
                    break;
                font.setPixelSize(font.pixelSize() - 1);
            }
        }
    }
    // Nothing is set when the font did not change, so no FontChange event follows.
    if (font == control->font())
        return;
    g_fitting = true;
    control->setFont(font);
    g_fitting = false;
    // At the given size no properties are kept. Otherwise both fonts are stored, the fitted one as
    // the control now reports it, so the comparison at the top recognises it.
    if (font == givenFont) {
        control->setProperty(GivenFontKey, QVariant());
        control->setProperty(FittedFontKey, QVariant());
    } else {
        control->setProperty(GivenFontKey, givenFont);
        control->setProperty(FittedFontKey, control->font());
    }
}

void fitCaptionFonts(QWidget *root)
{
    // findChildren searches all descendants, so nested controls are fitted too; root itself is
    // not.
    const QList<QWidget *> controls = root->findChildren<QWidget *>();
    for (QWidget *control : controls)
        fitCaptionFont(control);
}

bool pressCancelButton(QKeyEvent *event, SSCommand *cancelButton)
{
    // Only a bare Esc counts; Shift+Esc and other combinations go on to other handling.
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier)
        return false;
    event->accept();
    // click() raises clicked, and through it Click, as a mouse press would.
    cancelButton->click();
    return true;
}

} // namespace vxp
