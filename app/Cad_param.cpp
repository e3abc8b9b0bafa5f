/*
 * Edits one row of general parameters through a form of check boxes, captions and a date. Each
 * activation reads the row and fills the widgets; Alterar collects the widgets into a new record,
 * writes it and closes, while Sair closes without writing. Reading and writing use the same
 * connection, MenuPrinc->db, and the same fixed company. A failed write sets m_keepEntries, which
 * makes the next activation skip the reading.
 */
#include "app/Cad_param.h"

#include "app/MenuPrinc.h"
#include "controls/Data.h"
#include "data/GeneralParameters.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Counterpart of the comparisons in FormActivate, where only "S" ticks a box: any other stored
// text shows as unticked and goes back as "N" on the next save.
QString flag(const QCheckBox* box)
{
    return box->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
}

// addWidget moves the inner widget under the new box, whatever parent it was created with, so the
// box owns it from then on.
QGroupBox* group(const QString& title, QWidget* inside, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QHBoxLayout(box);
    layout->addWidget(inside);
    return box;
}

} // namespace

TCad_param::TCad_param(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("Cad_param"));
    setWindowTitle(QStringLiteral("Cadastro de Parâmetros"));
    auto* layout = new QVBoxLayout(this);

    auto* subconditions = new QGroupBox(QStringLiteral(" Sub-condição para Pneus em Estoque "), this);
    auto* grid = new QGridLayout(subconditions);
    // Object names count from 1 while the arrays count from 0: con[0] is "con1" and sc[5] is
    // "sc6".
    for (int i = 0; i < 6; ++i) {
        con[i] = new QCheckBox(subconditions);
        con[i]->setObjectName(QStringLiteral("con%1").arg(i + 1));
        sc[i] = new QLineEdit(subconditions);
        sc[i]->setObjectName(QStringLiteral("sc%1").arg(i + 1));
        sc[i]->setMaxLength(10);
        grid->addWidget(con[i], i, 0);
        grid->addWidget(sc[i], i, 1);
    }
    layout->addWidget(subconditions);

    auto* dateRow = new QWidget(this);
    auto* dateLayout = new QHBoxLayout(dateRow);
    dateLayout->setContentsMargins(0, 0, 0, 0);
    dateLayout->addWidget(new QLabel(QStringLiteral("Data:"), dateRow));
    t_dat = new TDataEdit(dateRow);
    t_dat->setObjectName(QStringLiteral("t_dat"));
    t_dat->setTag(0);
    dateLayout->addWidget(t_dat);
    layout->addWidget(group(QStringLiteral(" Ultima Atualização de Km "), dateRow, this));

    tro_hod = new QCheckBox(QStringLiteral("Informar hodômetro do veículo"), this);
    tro_hod->setObjectName(QStringLiteral("tro_hod"));
    layout->addWidget(group(QStringLiteral(" Movimento de Troca "), tro_hod, this));
    fid = new QCheckBox(QStringLiteral("Estabelecer Fidelidade de Recapadora"), this);
    fid->setObjectName(QStringLiteral("fid"));
    layout->addWidget(group(QStringLiteral(" Fidelidade "), fid, this));
    aut = new QCheckBox(QStringLiteral("Gerar Número de Fogo Automático"), this);
    aut->setObjectName(QStringLiteral("aut"));
    layout->addWidget(group(QStringLiteral(" Cadastro de Pneus "), aut, this));

    auto* buttons = new QHBoxLayout;
    Alterar = new QPushButton(QStringLiteral("&Alterar"), this);
    Alterar->setObjectName(QStringLiteral("Alterar"));
    Sair = new QPushButton(QStringLiteral("&Sair"), this);
    Sair->setObjectName(QStringLiteral("Sair"));
    // Without focus the buttons stay out of the Tab chain, and a mouse click on them leaves the
    // focus in the field being edited.
    for (QPushButton* b : {Alterar, Sair}) {
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    // Tab order: the six check boxes, the six captions, then the date.
    QWidget* previous = con[0];
    for (QWidget* w :
         {static_cast<QWidget*>(con[1]), static_cast<QWidget*>(con[2]), static_cast<QWidget*>(con[3]),
          static_cast<QWidget*>(con[4]), static_cast<QWidget*>(con[5]), static_cast<QWidget*>(sc[0]),
          static_cast<QWidget*>(sc[1]), static_cast<QWidget*>(sc[2]), static_cast<QWidget*>(sc[3]),
          static_cast<QWidget*>(sc[4]), static_cast<QWidget*>(sc[5]), static_cast<QWidget*>(t_dat)}) {
        setTabOrder(previous, w);
        previous = w;
    }

    onClick(Alterar, [this] { AlterarClick(); });
    onClick(Sair, [this] { SairClick(); });
}

void TCad_param::FormActivate()
{
    // Good for one activation only: the flag is cleared here, so the following activation reads
    // the row again.
    if (m_keepEntries) {
        m_keepEntries = false;
        return;
    }
    const auto p = data::readGeneralParameters(MenuPrinc->db, data::generalParametersCompany);
    // Without the row there is nothing to edit, so the form closes instead of showing empty fields
    // that could be saved.
    if (!p) {
        ui::error(QStringLiteral("Arquivo de Parâmetros não encontrado"));
        close();
        return;
    }
    t_dat->setDate(p->lastIntegration);
    // The count indexes con and sc, which hold six widgets each, so subConditionCount must not
    // grow past 6 unless the arrays and the loop in the constructor grow too.
    for (int i = 0; i < data::subConditionCount; ++i) {
        con[i]->setChecked(p->subConditionInUse[size_t(i)]);
        sc[i]->setText(p->subConditionEntries[size_t(i)]);
    }
    tro_hod->setChecked(p->askOdometer);
    fid->setChecked(p->retreaderFidelity == QLatin1String("S"));
    aut->setChecked(p->automaticNumbering == QLatin1String("S"));
}

void TCad_param::AlterarClick()
{
    // Starts from a new record, not from the one FormActivate read, so a parameter added to the
    // structure needs its own line here or the user's entry is not passed on.
    data::GeneralParameters p;
    for (int i = 0; i < data::subConditionCount; ++i) {
        p.subConditionInUse[size_t(i)] = con[i]->isChecked();
        p.subConditionEntries[size_t(i)] = sc[i]->text();
    }
    // Only a whole date is written: a blank one (or anything its exit has not
    // completed) keeps the stored date, never writes NULL over it.
    p.lastIntegration = t_dat->date();
    p.askOdometer = tro_hod->isChecked();
    p.retreaderFidelity = flag(fid);
    p.automaticNumbering = flag(aut);
    // Three outcomes: a false result means the row is missing and the form closes, a db::Error
    // keeps the form open for another try, and success falls through to the final close().
    try {
        if (!data::writeGeneralParameters(MenuPrinc->db, data::generalParametersCompany, p)) {
            // The row went away meanwhile: nothing was saved.
            ui::error(QStringLiteral("Arquivo de Parâmetros não encontrado"));
            close();
            return;
        }
    } catch (const db::Error& e) {
        // Set before the error box opens, because closing the box activates the form again and
        // that activation must already find the flag.
        m_keepEntries = true;
        ui::error(e.message());
        return;
    }
    close();
}

void TCad_param::SairClick()
{
    close();
}
