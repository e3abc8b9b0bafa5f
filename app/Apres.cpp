/*
 * Builds the two windows that present the program, a frameless splash window and a dialog with an
 * OK button. Both constructors pass themselves to fillAbout, so picture, name and version look the
 * same in each, and the dialog then adds its button below them.
 */
#include "app/Apres.h"

#include "app/Imagens.h"
#include "app/Pneus.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// w must have no layout yet, since the new one installs itself on w; the labels are children of w
// and are deleted with it.
void fillAbout(QWidget* w)
{
    auto* layout = new QVBoxLayout(w);
    auto* picture = new QLabel(w);
    picture->setObjectName(QStringLiteral("imagem"));
    picture->setPixmap(programPicture(120));
    picture->setAlignment(Qt::AlignCenter);
    auto* name = new QLabel(QStringLiteral("Controle de Pneus"), w);
    name->setObjectName(QStringLiteral("nome"));
    QFont f = name->font();
    f.setPointSize(16);
    f.setBold(true);
    name->setFont(f);
    name->setAlignment(Qt::AlignCenter);
    auto* version = new QLabel(versao_sobre, w);
    version->setObjectName(QStringLiteral("versao"));
    version->setAlignment(Qt::AlignCenter);
    layout->addWidget(picture);
    layout->addWidget(name);
    layout->addWidget(version);
}

} // namespace

TApres::TApres(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Apres"));
    fillAbout(this);
    setFixedSize(360, 260);
}

TT_about::TT_about(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("T_about"));
    setWindowTitle(QStringLiteral("Sobre o Sistema"));
    fillAbout(this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // layout() is the one fillAbout installed, so this works only after that call.
    layout()->addWidget(ok);
}
