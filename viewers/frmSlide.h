#pragma once

#include <QWidget>

class frmSlide : public QWidget
{
    Q_OBJECT
public:
    frmSlide();
    void Form_Load();
};
