#pragma once

#include <QDialog>
#include <QWidget>

// Splash window shown while the forms are created.
class TApres : public QWidget
{
    Q_OBJECT
public:
    explicit TApres(QWidget* parent = nullptr);
};

// "Sobre o Sistema".
class TT_about : public QDialog
{
    Q_OBJECT
public:
    explicit TT_about(QWidget* parent = nullptr);
};
