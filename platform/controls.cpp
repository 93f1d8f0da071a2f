#include "platform/controls.h"

#include "platform/paths.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace vxp {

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
        return 0;
    }
}

namespace {

// Collects the JPEG decoder's complaints while one picture is read: it reports a
// truncated or corrupt stream only through warnings.
bool g_decoderComplained = false;
QtMessageHandler g_previousHandler = nullptr;

void decoderMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (context.category && QByteArray(context.category).startsWith("qt.gui.imageio"))
        g_decoderComplained = true;
    else if (g_previousHandler)
        g_previousHandler(type, context, text);
}

bool jpegLooksComplete(const QByteArray &data)
{
    // A complete JPEG stream has an end-of-image marker after its scan data.
    const qsizetype scan = data.indexOf("\xFF\xDA");
    const qsizetype end = data.lastIndexOf("\xFF\xD9");
    return scan >= 0 && end > scan;
}

int shiftState(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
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
    reader.setAutoTransform(false);
    const QByteArray format = reader.format();
    if (format.isEmpty()) {
        if (error)
            *error = QStringLiteral("Invalid picture");
        return false;
    }
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio.jpeg.warning=true"));
    g_decoderComplained = false;
    g_previousHandler = qInstallMessageHandler(decoderMessageHandler);
    QImage image = reader.read();
    qInstallMessageHandler(g_previousHandler);
    g_previousHandler = nullptr;
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("Invalid picture: ") + reader.errorString();
        return false;
    }
    if (g_decoderComplained || (format == "jpeg" && !jpegLooksComplete(data))) {
        if (error)
            *error = QStringLiteral("Invalid picture: damaged or incomplete data");
        return false;
    }
    *picture = image;
    return true;
}

bool LoadPicture(const QString &contentPath, QImage *picture, QString *error)
{
    const QString local = localPath(contentPath);
    QFile file(local);
    if (local.isEmpty() || !file.exists()) {
        if (error)
            *error = QStringLiteral("File not found: ") + contentPath;
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return decodePicture(file.readAll(), picture, error);
}

SSCommand::SSCommand(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, &SSCommand::Click);
}

void SSCommand::setTabStop(bool tabStop)
{
    setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void SSCommand::keyPressEvent(QKeyEvent *event)
{
    emit KeyDown(virtualKeyCode(event->key()), shiftState(event->modifiers()));
    if (event->key() == Qt::Key_Space) {
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void SSCommand::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space) {
        event->accept();
        return;
    }
    QPushButton::keyReleaseEvent(event);
}

SSPanel::SSPanel(const QString &caption, QWidget *parent)
    : QFrame(parent)
    , m_caption(caption)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
}

void SSPanel::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void SSPanel::setFloodPercent(int percent)
{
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
    const QRect inner = contentsRect().adjusted(2, 0, -2, 0);
    if (m_gauge) {
        QRect flood = contentsRect();
        flood.setWidth(flood.width() * m_floodPercent / 100);
        painter.fillRect(flood, palette().highlight());
        if (m_showPercent)
            painter.drawText(contentsRect(), Qt::AlignCenter,
                             QString::number(m_floodPercent) + QLatin1Char('%'));
        return;
    }
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(inner, int(m_alignment) | Qt::TextSingleLine, m_caption);
}

void SSPanel::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void SSPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
    event->accept();
}

void SSPanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit DblClick();
    event->accept();
}

SSOption::SSOption(const QString &caption, QWidget *parent)
    : QRadioButton(caption, parent)
{
    connect(this, &QRadioButton::clicked, this, &SSOption::Click);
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
    m_picture = picture;
    setPixmap(QPixmap::fromImage(picture));
    if (m_autoSize && !picture.isNull())
        resize(picture.size());
}

void PictureBox::clearPicture()
{
    m_picture = QImage();
    clear();
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    emit MouseDown(mouseButtonCode(event->button()), shiftState(event->modifiers()), at.x(),
                   at.y());
    event->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit Click();
    event->accept();
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit DblClick();
    event->accept();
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
    if (m_stretch)
        painter.drawImage(rect(), m_picture);
    else
        painter.drawImage(QPoint(0, 0), m_picture);
}

void ImageBox::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    emit MouseDown(mouseButtonCode(event->button()), shiftState(event->modifiers()), at.x(),
                   at.y());
    event->accept();
}

void ImageBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit Click();
    event->accept();
}

void ImageBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit DblClick();
    event->accept();
}

Timer::Timer(QObject *parent)
    : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &Timer::Tick);
}

void Timer::setInterval(int milliseconds)
{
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
    if (m_enabled && m_interval > 0)
        m_timer.start(m_interval);
    else
        m_timer.stop();
}

} // namespace vxp
