#include "HelpFormUnit.h"

THelpForm *HelpForm = nullptr;

THelpForm::THelpForm(QWidget *parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("HelpForm"));
    setWindowTitle(QStringLiteral("Vornik Help"));
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(554, 351);
}
