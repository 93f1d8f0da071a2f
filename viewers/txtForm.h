#pragma once

#include <QWidget>

class txtForm : public QWidget
{
    Q_OBJECT
public:
    txtForm();
    void Form_Load();
};
