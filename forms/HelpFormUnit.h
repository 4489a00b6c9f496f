#pragma once

#include <QWidget>

class THelpForm : public QWidget
{
    Q_OBJECT
public:
    explicit THelpForm(QWidget *parent = nullptr);
};

extern THelpForm *HelpForm;
