#include "MUI/MUIBarItem.h"

MUIBarItem::MUIBarItem(QWidget *parent)
    : QPushButton(parent)
{
    // A bar's commands act on what the user works in: a click leaves the keyboard where the user was typing.
    setFocusPolicy(Qt::NoFocus);
}
