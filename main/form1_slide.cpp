// The slide show's launch from the main window.
#include "main/form1.h"

#include "content/app.h"
#include "content/saver_list.h"
#include "content/screen_resolution.h"
#include "content/windows.h"
#include "platform/controls.h"
#include "platform/mm_control.h"
#include "platform/msgbox.h"
#include "platform/screen.h"
#include "viewers/frmSlide.h"

#include <QLocale>

#include <initializer_list>

namespace {

// Whether a text reads as a number (blanks around it allowed).
bool isNumeric(const QString &text)
{
    bool ok = false;
    QLocale::c().toDouble(text.trimmed(), &ok);
    return ok;
}

// On a 640 by 480 screen the slide show's rows move up and close ranks (twips).
void fitSlideShowTo640x480(frmSlide &w)
{
    const auto rect = [&w](QWidget *control) { return w.twipsRect(control); };
    const auto change = [&w](QWidget *control, const auto &edit) {
        QRect r = w.twipsRect(control);
        edit(r);
        w.setTwipsRect(control, r);
    };
    const auto setTop
        = [&](QWidget *control, int top) { change(control, [top](QRect &r) { r.moveTop(top); }); };
    const auto setWidth = [&](QWidget *control, int width) {
        change(control, [width](QRect &r) { r.setWidth(width); });
    };
    const auto setLeft = [&](QWidget *control, int left) {
        change(control, [left](QRect &r) { r.moveLeft(left); });
    };
    const auto chainAfter = [&](QWidget *control, QWidget *before) {
        setLeft(control, rect(before).left() + rect(before).width());
    };

    change(w.Image1, [](QRect &r) { r.setWidth(qRound(r.width() * 0.795)); });
    change(w.Image1, [](QRect &r) { r.setHeight(qRound(r.height() * 0.78)); });
    setTop(w.panYear, 5900);
    setTop(w.mmSlide, 6140);
    using Controls = std::initializer_list<QWidget *>;
    for (QWidget *control : Controls {w.SSCommand1, w.SSCommand2})
        setTop(control, 5900);
    for (QWidget *control : Controls {w.PnlCoStar, w.StatusDate, w.StatusTime, w.StatusDay})
        setTop(control, 6500);
    setTop(w.cmdExit, 6500);
    setWidth(w.PnlCoStar, 3500);
    for (QWidget *control : {w.StatusDate, w.StatusDay, w.StatusTime})
        setWidth(control, 1500);
    setWidth(w.cmdExit, 1400);
    chainAfter(w.StatusDate, w.PnlCoStar);
    chainAfter(w.StatusDay, w.StatusDate);
    chainAfter(w.StatusTime, w.StatusDay);
    chainAfter(w.cmdExit, w.StatusTime);
    for (QWidget *control : Controls {w.SSCommand1, w.SSCommand2})
        setWidth(control, 1377);
    setLeft(w.SSCommand1, rect(w.SSCommand1).left() - 400);
    setLeft(w.mmSlide, rect(w.SSCommand1).left());
    chainAfter(w.SSCommand2, w.SSCommand1);
    setWidth(w.mmSlide, 2736);
    setTop(w.panInterval, 5900);
    setLeft(w.panInterval, vxp::screenWidthTwips() - rect(w.panInterval).width() - 140);
    setTop(w.SpinInterval, 5900);
    setLeft(w.SpinInterval, rect(w.panInterval).left() - rect(w.SpinInterval).width());
    change(w.SpinInterval, [](QRect &r) { r.setHeight(qRound(r.height() * 0.6)); });
    // Left at its place the position caption would lie outside a window of that screen:
    // it goes into the upper row, between the Middle button and the delay spin.
    const int gapLeft = rect(w.SSCommand2).left() + rect(w.SSCommand2).width();
    const int gapRight = rect(w.SpinInterval).left();
    setTop(w.pnlPhotoNumber, 5900);
    setLeft(w.pnlPhotoNumber, gapLeft + (gapRight - gapLeft - rect(w.pnlPhotoNumber).width()) / 2);
}

} // namespace

void Form1::connectSlideHandlers()
{
    connect(cmdSlide, &vxp::SSCommand::Click, this, &Form1::cmdSlide_Click);
}

void Form1::cmdSlide_Click()
{
    SharedState &s = S();
    vxc::CloseSaverPhotoList();
    // What the main window steps through; it comes back when nothing is handed back.
    const QString yearCode = s.YearCode;
    const int16_t photoIndex = s.PhotoIndex;
    s.SlideFromMain = true;
    frmSlide &slides = Windows::get<frmSlide>();
    slides.SpinInterval->setEnabled(true);
    s.SlideInterval = 1000;
    slides.panInterval->setCaption(QStringLiteral(" 1 second"));
    slides.Timer1->setInterval(0);
    slides.setTop(Top());
    slides.setLeft(Left());
    slides.setWidth(Width());
    slides.setHeight(Height());
    slides.raise();

    if (s.ShownPhotoIndex > 0) {
        s.PhotoIndex = s.ShownPhotoIndex;
        // Nothing here is guarded: a photo that cannot be loaded leaves the picture as it
        // was, and the slide show's own steps report their failures.
        QImage picture;
        if (vxp::loadPicture(s.PhotoFiles.value(s.PhotoIndex), &picture))
            slides.Image1->setPicture(picture);
        slides.panYear->show();
        slides.pnlPhotoNumber->setCaption(QString::number(s.PhotoIndex) + QStringLiteral(" of ")
                                          + QString::number(s.PhotoCount));
        slides.pnlPhotoNumber->show();
    } else {
        s.PhotoIndex = 1;
    }
    ShowSlideTitle();
    s.PhotoIndex = s.ShownPhotoIndex;
    if (!isNumeric(s.YearCode))
        s.YearCode = QStringLiteral("67");
    if (IsScreenResolution(640, 480))
        fitSlideShowTo640x480(slides);

    vxp::showModal(&slides, this);
    if (s.SlideFromMain && !Windows::isLoaded<frmSlide>()) {
        s.YearCode = yearCode;
        s.PhotoIndex = photoIndex;
    }
    s.SlideResyncPending = true;
}
