/*
 * Drives the entry of a swap document field by field. Each exit handler looks up what was typed
 * and either fills the captions, grids and kilometre figures that depend on it or warns and
 * empties the field. The date and number decide between loading a recorded document and starting a
 * new one; the vehicle then opens its mounted tyres, from which a double click takes the removed
 * tyre. The swap type decides which controls take part and whether the other tyre is typed or
 * picked from a second vehicle. Refused lookups raise falha_lote, and the figures and reason
 * settings gathered on the way stay in the form's fields.
 */
#include "movements/troca/Dig_troc.h"

#include "app/Empresas.h"
#include "app/Generic.h"
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "controls/CurrencyEdit.h"
#include "controls/Data.h"
#include "data/Codes.h"
#include "data/Employees.h"
#include "data/GeneralParameters.h"
#include "data/Positions.h"
#include "data/SwapReasons.h"
#include "data/Tyres.h"
#include "movements/troca/Dig_trocControls.h"
#include "platform/text/DisplayFormat.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/QueryGrid.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using db::Fixed;
using swapentry::avisoIntegracao;
using swapentry::selectedText;
using swapentry::selectPosition;

namespace {

const QString crlf = QStringLiteral("\r\n");

// The vehicle's own kilometres are left alone: the vehicle's exit handler stored them before a row
// could be picked.
void setTyreFigures(movements::TyreFigures& figures, const ui::QueryGrid* grid, int row)
{
    figures.total = grid->fixed(row, QStringLiteral("P_KM"));
    figures.life = grid->fixed(row, QStringLiteral("P_RO"));
    figures.sinceFitting = grid->fixed(row, QStringLiteral("P_KT"));
}

void openMountedTyres(db::Database& db, ui::QueryGrid* grid, const QString& vehicle)
{
    db::Query q(db);
    data::selectMountedTyres(q, Ajusta_Texto(vehicle, 8));
    grid->load(q);
}

} // namespace

// The main form must exist already, as its database is bound here for the life of the form. The
// window is built before the handlers are connected, because they attach to its controls.
TT_dig_troc::TT_dig_troc(QWidget* owner) : ui::Form(owner), m_db(MenuPrinc->db)
{
    buildWindow();
    connectHandlers();
    m_posting = std::make_unique<movements::TrocaPosting>(m_db);
}

TT_dig_troc::~TT_dig_troc() = default;
// A null, disabled or hidden control is passed over, so callers may name a field that the current
// swap type does not show.
void TT_dig_troc::focusOn(QWidget* control)
{
    if (control && control->isEnabled() && control->isVisible())
        control->setFocus();
}

// The failure flag is raised before the message. The focus moves only while gr1 is enabled.
void TT_dig_troc::refuse(const QString& message, QWidget* field)
{
    falha_lote = true;
    ui::warning(message);
    if (field && gr1->isEnabled())
        focusOn(field);
}

// A control that is not a line edit keeps its content and only gets the focus.
void TT_dig_troc::clearField(QWidget* field)
{
    if (auto* line = qobject_cast<QLineEdit*>(field))
        line->clear();
    focusOn(field);
}

// With no button down, checkedId() is -1 and the maximum turns it into type "1".
QString TT_dig_troc::tipo_troca() const
{
    return QString::number(std::max(m_types->checkedId(), 1));
}

// The company list, the captions and the last update date are refreshed on each call, while the
// part after the m_shown test runs once. Without a parameter record the captions are empty, the
// odometer is hidden and the update date stays as it was.
void TT_dig_troc::FormActivate()
{
    todas_as_empresas->fill();
    legendas_subcondicao = {};
    bool askOdometer = false;
    if (const auto p = data::readGeneralParameters(m_db, data::generalParametersCompany)) {
        legendas_subcondicao = p->subConditionCaptions;
        // Kept as text because t_datExit() compares it with the text of the date field.
        const QString integration = text::formatDate(p->lastIntegration);
        // A date warned about under another update date is news again.
        if (integration != ultima_integracao)
            m_warnedDate.clear();
        ultima_integracao = integration;
        askOdometer = p->askOdometer;
    }
    car_lab->setVisible(askOdometer);
    car_hod->setVisible(askOdometer);
    if (m_shown)
        return;
    // Refilling the positions or applying the swap type again clears what a
    // lookup or a question just gave the form, so these run when it is shown.
    m_shown = true;
    // Adding items to an empty combo box selects the first one, so the selection is taken away
    // again; otherwise a position would stand chosen that nobody picked.
    pos1->clear();
    pos1->addItems(data::positionCodes(m_db));
    pos1->setCurrentIndex(-1);
    t1Click(m_types->checkedButton());
    focusOn(t_dat);
}

// Shows what each type needs. A simple swap types the new tyre but not its position, which follows
// the removed tyre's. A rotation shows the second vehicle and locks both the tyre and its
// position, as they come from a row of carro2. A removal hides the whole incoming side, and a
// fitting hides the removed tyre and opens the position for choice.
void TT_dig_troc::applyType(const QString& type)
{
    const bool swap = type == movements::trocaSimples;
    const bool rotation = type == movements::trocaRodizio;
    const bool removal = type == movements::trocaRetirada;
    const bool fitting = type == movements::trocaColocacao;
    gr3->setVisible(!removal);
    for (QWidget* w : std::initializer_list<QWidget*>{p, t_ret, pos1})
        w->setVisible(!fitting);
    for (QWidget* w : std::initializer_list<QWidget*>{c2, t_car2, carro2})
        w->setVisible(rotation);
    t_col->setVisible(!removal);
    ui::setEditable(t_col, swap || fitting);
    BitBtn2->setVisible(swap || fitting);
    p2->setVisible(!removal);
    posic->setVisible(!removal);
    ui::setEditable(posic, fitting);
}

// Drops what was entered for the previous type, namely the second vehicle, incoming tyre, reason,
// cause and employee, but keeps the date, number, first vehicle and removed tyre. A null button,
// which checkedButton() gives when none is down, changes nothing.
void TT_dig_troc::t1Click(QAbstractButton* button)
{
    if (!button)
        return;
    carro2->close();
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{t_car2, t_col, t_mot, exe, cau})
        e->clear();
    des_mot->clear();
    des_exe->clear();
    posic->setCurrentIndex(-1);
    valores_colocado = {};
    p->setText(QStringLiteral("Pneu Retirado"));
    // The ids in the button group are the type numbers themselves.
    const QString type = QString::number(m_types->id(button));
    applyType(type);
    // The focus comes after applyType(), since focusOn() skips a control that is still hidden. A
    // simple swap leaves the focus where it is.
    if (type == movements::trocaRodizio)
        focusOn(t_car2);
    else if (type == movements::trocaRetirada)
        focusOn(t_mot);
    else if (type == movements::trocaColocacao)
        focusOn(t_col);
}

void TT_dig_troc::t_docExit(QObject* sender)
{
    const QString typed = t_doc->text().trimmed();
    if (!typed.isEmpty())
        t_doc->setText(typed);
    // The flag allows a blank number to be replaced by the next free one, which leaving the date
    // alone does not do.
    t_datExit(sender, true);
}

// Ends in one of four ways: back at the date after a warning, with a recorded document loaded,
// ready to record under a typed or newly given number, or stopped because the date or number is
// still missing.
void TT_dig_troc::t_datExit(QObject* sender, bool forDocument)
{
    // Both buttons go off first, so an early return leaves neither usable.
    Incluir->setEnabled(false);
    Excluir->setEnabled(false);
    if (t_dat->isBlank())
        return;
    // With a last update of 10/03/2024, typing 12/03/2024 warns and stores that text; leaving the
    // field again unchanged passes, while 13/03/2024 warns anew. 10/03/2024 itself passes
    // silently.
    if (t_dat->text() != ultima_integracao && t_dat->text() != m_warnedDate && gr1->isEnabled()) {
        m_warnedDate = t_dat->text();
        ui::message(avisoIntegracao(ultima_integracao));
        // The user who typed the date mostly corrects it: it waits selected,
        // so a typed date replaces it; leaving it unchanged goes on. A date
        // the swap query handed in belongs to its document, which loads.
        if (sender == t_dat || sender == t_doc) {
            t_dat->setFocus();
            t_dat->selectAll();
            return;
        }
    }
    const QString number = t_doc->text().trimmed();
    if (!number.isEmpty()) {
        // The date is part of the lookup, so a number recorded under another date is not found
        // here and counts as new.
        const auto rows =
            movements::readSwapDocument(m_db, codigo_empresa, t_dat->date(), movements::documentText(number));
        if (!rows.empty()) {
            loadDocument(number, rows);
            return;
        }
        Incluir->setEnabled(true);
        focusOn(t_car);
        return;
    }
    // Reached with a blank number: leaving the date stops here, and only leaving the number field
    // draws a new one.
    if (!forDocument)
        return;
    const std::optional<qint64> next = movements::nextDocumentNumber(m_db);
    if (!next) {
        // No number is handed out past nine digits; the user types one.
        ui::warning(movements::numeracaoEsgotada);
        falha_lote = true;
        focusOn(t_doc);
        return;
    }
    m_newNumber = QString::number(*next);
    t_doc->setText(m_newNumber);
    Incluir->setEnabled(true);
    focusOn(t_car);
}

// An empty result means either a blank field or an unknown code. Callers stop in both cases, but
// only the unknown code warns and raises falha_lote.
std::optional<TT_dig_troc::Vehicle> TT_dig_troc::typedVehicle(QLineEdit* field)
{
    const QString code = field->text().trimmed();
    if (code.isEmpty())
        return std::nullopt;
    std::optional<data::Vehicle> vehicle = data::readVehicle(m_db, code);
    if (!vehicle) {
        falha_lote = true;
        ui::warning(QStringLiteral("Veículo não encontrado"));
        clearField(field);
    }
    return vehicle;
}

// The question is asked only when the companies differ, because the left side of the test settles
// it otherwise.
bool TT_dig_troc::confirmCompany(const Vehicle& vehicle, QLineEdit* field)
{
    if (vehicle.company == todas_as_empresas->chosenCode() ||
        ui::warningOkCancel(QStringLiteral("Veículo pertence a empresa ") + vehicle.company +
                            QStringLiteral(" Confirme !")))
        return true;
    clearField(field);
    return false;
}

// Everything taken from the former vehicle is dropped before the lookup, so a blank, unknown or
// declined vehicle leaves no old tyres or figures behind.
void TT_dig_troc::t_carExit(QObject*)
{
    car_hod->setValue(Fixed());
    chassi->clear();
    valores_retirado = {};
    DBGrid1->close();
    // A tyre picked on another vehicle no longer belongs to this one.
    t_ret->clear();
    pos1->setCurrentIndex(-1);
    const QString code = t_car->text().trimmed();
    const auto vehicle = typedVehicle(t_car);
    if (!vehicle || !confirmCompany(*vehicle, t_car))
        return;
    // Once confirmed, the form follows the vehicle to its company, so later steps that ask for the
    // chosen company, such as the employee lookup, work with that one. The second vehicle of a
    // rotation does not cause this switch.
    if (vehicle->company != todas_as_empresas->chosenCode())
        todas_as_empresas->switchTo(vehicle->company);
    valores_retirado.vehicle = vehicle->km;
    chassi->setText(vehicle->chassis);
    openMountedTyres(m_db, DBGrid1, code);
    // posic lists the positions of this vehicle's chassis, whereas pos1 holds the codes
    // FormActivate() loaded once. Filling it selects its first item, hence the reset.
    posic->clear();
    posic->addItems(data::chassisPositions(m_db, vehicle->chassis));
    posic->setCurrentIndex(-1);
    pos1->setCurrentIndex(-1);
    // The reading belongs to the document's date, not to today. Without a reading, or with a blank
    // date, the odometer stays at zero.
    if (!t_dat->isBlank()) {
        car_hod->setValue(data::odometerOn(m_db, code, t_dat->date()).value_or(Fixed()));
    }
}

void TT_dig_troc::t_car2Exit(QObject*)
{
    valores_colocado = {};
    chassi->clear();
    carro2->close();
    // The partner picked on another vehicle no longer belongs to this one.
    t_col->clear();
    posic->setCurrentIndex(-1);
    const QString code = t_car2->text().trimmed();
    const auto vehicle = typedVehicle(t_car2);
    if (!vehicle)
        return;
    // Only condition "A" can take part in a rotation. This is tested before the company question,
    // so the user is not asked to confirm a vehicle that is refused anyway.
    if (vehicle->condition != QLatin1String("A")) {
        falha_lote = true;
        if (vehicle->condition == QLatin1String("V"))
            ui::message(QStringLiteral("Veículo encontra-se em condição de Vendido"));
        else if (vehicle->condition == QLatin1String("S"))
            ui::message(QStringLiteral("Veículo encontra-se em condição de Sucata"));
        clearField(t_car2);
        return;
    }
    if (!confirmCompany(*vehicle, t_car2))
        return;
    valores_colocado.vehicle = vehicle->km;
    chassi->setText(vehicle->chassis);
    openMountedTyres(m_db, carro2, code);
}

void TT_dig_troc::DBGrid1DblClick()
{
    const int row = DBGrid1->currentRow();
    // A closed grid, no current row or a row without a tyre number makes the double click do
    // nothing.
    if (!DBGrid1->isOpen() || row < 0 || DBGrid1->text(row, QStringLiteral("P_NF")).trimmed().isEmpty())
        return;
    t_ret->setText(DBGrid1->text(row, QStringLiteral("P_NF")).trimmed());
    const QString position = DBGrid1->text(row, QStringLiteral("P_PO")).trimmed();
    for (int i = 0; i < pos1->count(); ++i) {
        // Both sides are trimmed, so padding in the stored codes does not prevent a match.
        if (pos1->itemText(i).trimmed() == position) {
            pos1->setCurrentIndex(i);
            break;
        }
    }
    setTyreFigures(valores_retirado, DBGrid1, row);
}

void TT_dig_troc::carro2DblClick()
{
    const int row = carro2->currentRow();
    if (!carro2->isOpen() || row < 0 || carro2->text(row, QStringLiteral("P_NF")).trimmed().isEmpty())
        return;
    t_col->setText(carro2->text(row, QStringLiteral("P_NF")).trimmed());
    setTyreFigures(valores_colocado, carro2, row);
    selectPosition(posic, carro2->text(row, QStringLiteral("P_PO")));
    // A tyre cannot be rotated with itself. The test joins vehicle, tyre and position of each
    // side: vehicle 1205, tyre 88 and position D1 give "120588D1" on both when the same row was
    // picked twice. It has to follow selectPosition(), as the partner's position is read from
    // posic.
    const QString removed = t_car->text().trimmed() + t_ret->text().trimmed() + selectedText(pos1).trimmed();
    const QString partner =
        t_car2->text().trimmed() + t_col->text().trimmed() + selectedText(posic).trimmed();
    if (removed == partner) {
        ui::warning(movements::mesmoCarroPneuPosicao);
        t_col->clear();
        posic->setCurrentIndex(-1);
        // The second vehicle remains typed in its field, so its kilometres survive while the
        // rejected tyre's figures are reset.
        const Fixed vehicle = valores_colocado.vehicle;
        valores_colocado = {};
        valores_colocado.vehicle = vehicle;
    }
}

// Accepts a tyre only when it exists and its condition is "0"; the other known conditions each get
// their own explanation, for example the vehicle and position where it is mounted.
void TT_dig_troc::t_colExit(QObject*)
{
    des_col->clear();
    const QString number = t_col->text().trimmed();
    if (number.isEmpty())
        return;
    const std::optional<data::TyreStatus> tyre = data::readTyreStatus(m_db, number);
    if (!tyre) {
        falha_lote = true;
        ui::warning(QStringLiteral("Atenção !  Pneu não encontrado"));
        clearField(t_col);
        return;
    }
    const QString& condition = tyre->condition;
    if (condition != QLatin1String("0")) {
        falha_lote = true;
        QString text = QStringLiteral("A T E N Ç A O") + crlf;
        if (condition == QLatin1String("1"))
            text += crlf + QStringLiteral("Pneu encontra-se no CARRO ") + tyre->vehicle + crlf +
                    QStringLiteral("na Posição ") + tyre->position;
        else if (condition == QLatin1String("2"))
            text += crlf + QStringLiteral("Pneu encontra-se no REFORMADOR");
        else if (condition == QLatin1String("3"))
            text += crlf + QStringLiteral("Pneu encontra-se em SUCATA");
        else if (condition == QLatin1String("4"))
            text += crlf + QStringLiteral("Pneu encontra-se VENDIDO");
        ui::warning(text);
        clearField(t_col);
        return;
    }
    const Fixed total = tyre->totalKm;
    const Fixed life = tyre->lifeKm;
    const QString lifeText = Alinha_Milhar1(0, life.toDouble());
    // Equal life and total kilometres mean that no earlier life added any, so the tyre is shown as
    // new. With 120000 in total and 30000 in life 2, the caption names the 2nd life and its 30000.
    des_col->setText(life == total ? QStringLiteral("Novo com ") + lifeText
                                   : QStringLiteral("Vida Atual: %1ª  com ").arg(tyre->life) + lifeText);
    valores_colocado.total = total;
    valores_colocado.life = life;
    valores_colocado.sinceFitting = tyre->sinceFittingKm;
    // In a simple swap the user cannot edit posic, so this is where the new tyre takes over the
    // removed tyre's position. That position must therefore be chosen before the new tyre is left.
    selectPosition(posic, selectedText(pos1));
}

// Besides its captions, a valid reason sets three values for the document: the condition the
// removed tyre takes, its stock sub-condition and which of its counters restart.
void TT_dig_troc::t_motExit(QObject*)
{
    des_mot->clear();
    des_mot2->clear();
    des_mot3->clear();
    const QString code = t_mot->text().trimmed();
    if (code.isEmpty())
        return;
    const std::optional<data::SwapReason> reason = data::readSwapReason(m_db, code);
    if (!reason) {
        ui::warning(QStringLiteral("Atenção ! Motivo de Troca não encontrado"));
        falha_lote = true;
        clearField(t_mot);
        return;
    }
    const QString& destination = reason->destination;
    const QString condition = movements::conditionOfDestination(destination);
    if (condition.isEmpty()) {
        // Without a destination the removed tyre would take no condition.
        ui::warning(movements::motivoComDestinoInvalido);
        falha_lote = true;
        clearField(t_mot);
        return;
    }
    des_mot->setText(reason->description);
    des_mot2->setText(data::destinationCaption(destination));
    // This keeps the condition derived from the destination, while the caption above shows the
    // destination itself.
    destino_motivo = condition;
    // A reason with no stock sub-condition leaves the tyre's own, rather than
    // the one of the reason typed before.
    const QString& sub = reason->subCondition;
    // Sub-condition "3" gives slot 3 and the caption at index 2. An empty or longer text and a
    // non-digit give 0, and "7" fails the range test, so none of them reaches the array of six
    // captions.
    const int slot = sub.size() == 1 ? sub.toInt() : 0;
    subcondicao_motivo = slot >= 1 && slot <= 6 ? sub : QString();
    if (!subcondicao_motivo.isEmpty())
        des_mot3->setText(legendas_subcondicao[size_t(slot - 1)]);
    // The first letter is for the kilometres of the current life, the second for those since
    // fitting: "SN" restarts the life only.
    zeragem_motivo = QString(reason->zeroLife ? 'S' : 'N') + QString(reason->zeroSinceFitting ? 'S' : 'N');
}

void TT_dig_troc::exeExit(QObject*)
{
    des_exe->clear();
    const QString code = exe->text().trimmed();
    if (code.isEmpty())
        return;
    // Where the code exists in several companies the chosen company's employee serves.
    const QString company = todas_as_empresas->chosenCode();
    const std::optional<data::Employee> employee = data::findEmployee(m_db, code, company);
    if (!employee) {
        ui::warning(QStringLiteral("Executante não encontrado"));
        falha_lote = true;
        clearField(exe);
        return;
    }
    des_exe->setText(employee->name);
    const QString employer = employee->company;
    const bool maintenance = employee->maintenance();
    // While gr4 is disabled the name is still shown, but no confirmation is asked.
    if (!gr4->isEnabled())
        return;
    // An employee outside maintenance who also belongs to another company brings two questions in
    // turn; Cancel on the first skips the second. A maintenance employee of the chosen company
    // brings none.
    if ((!maintenance &&
         !ui::warningOkCancel(QStringLiteral("Funcionário não pertence a Manutenção. Você Confirma ?"))) ||
        (employer != company && !ui::warningOkCancel(QStringLiteral("Executante pertence a empresa ") +
                                                     employer + QStringLiteral(" Confirme !")))) {
        // The name was shown before the questions, so a refusal has to take it back along with the
        // code.
        des_exe->clear();
        clearField(exe);
    }
}
