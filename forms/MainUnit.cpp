#include "MainUnit.h"

TMainForm *MainForm = nullptr;

TMainForm::TMainForm(QWidget *parent) : QWidget(parent) {}
