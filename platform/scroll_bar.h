#pragma once

#include <QScrollBar>

// Scroll bar with the classic properties. Each property keeps the range of a 16-bit
// integer, and a value that a property cannot take is refused: the setter returns false
// and the property keeps what it held. Change is raised when the value has changed: by an
// arrow, a click in the track, the keyboard, a program, or when the thumb is released
// after a drag (not while it is dragged).
namespace vxp {

class ScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    explicit ScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

    // The value at the far end. It may lie below Min (0); the thumb then has nowhere to go.
    int Max() const { return m_max; }
    bool setMax(qint64 max);
    int Min() const { return 0; }
    int SmallChange() const { return singleStep(); }
    bool setSmallChange(qint64 step);
    int LargeChange() const { return pageStep(); }
    bool setLargeChange(qint64 step);
    int Value() const { return value(); }
    bool setValue(qint64 value);

signals:
    void Change();

private:
    int m_max = 0;
};

} // namespace vxp
