#pragma once

#include <QPushButton>

// The push-button base of the items of an MUI bar. It takes no keyboard focus, not even by a click.
class MUIBarItem : public QPushButton
{
    Q_OBJECT

public:
    explicit MUIBarItem(QWidget *parent = nullptr);
};
