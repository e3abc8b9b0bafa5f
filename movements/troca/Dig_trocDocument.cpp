/*
 * Moves a swap document between the form and the database. document() gathers the fields, record()
 * checks and posts them, loadDocument() fills the form from stored rows, and ExcluirClick() undoes
 * what was loaded. m_loaded links these steps: loadDocument() sets it, ExcluirClick() needs it and
 * LimparClick() drops it.
 */
#include "movements/troca/Dig_troc.h"

#include "app/Generic.h"
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "controls/CurrencyEdit.h"
#include "controls/Data.h"
#include "movements/troca/Dig_trocControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/QueryGrid.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using swapentry::selectedText;
using swapentry::selectPosition;

movements::SwapDocument TT_dig_troc::document() const
{
    movements::SwapDocument d;
    d.company = codigo_empresa;
    d.date = t_dat->date();
    const QString number = t_doc->text().trimmed();
    // A number still equal to the proposed one is sent empty, so that the posting picks the next
    // free number at that moment. If 42 was proposed and another workstation has stored 42 since,
    // this document becomes 43.
    d.number = number == m_newNumber ? QString() : number;
    d.type = tipo_troca();
    d.vehicle1 = t_car->text().trimmed();
    d.vehicle2 = t_car2->text().trimmed();
    d.removedTyre = t_ret->text().trimmed();
    d.removedPosition = selectedText(pos1);
    d.fittedTyre = t_col->text().trimmed();
    d.fittedPosition = selectedText(posic);
    d.reason = t_mot->text();
    d.cause = cau->text();
    d.executor = exe->text();
    d.hodometer = car_hod->value();
    d.removed = valores_retirado;
    d.fitted = valores_colocado;
    d.destination = destino_motivo;
    d.subCondition = subcondicao_motivo;
    // The first letter governs the life, the second the distance since fitting: "SN" resets only
    // the life. left() and mid() return an empty text when the letter is absent, which counts as
    // no reset.
    d.zeroLife = zeragem_motivo.left(1) == QLatin1String("S");
    d.zeroSinceFitting = zeragem_motivo.mid(1, 1) == QLatin1String("S");
    return d;
}

void TT_dig_troc::IncluirClick()
{
    record(nullptr);
}

// Returns true only when the document is stored and the form cleared; after a false the entries
// stay for correction. A null request means a manual entry.
bool TT_dig_troc::record(const movements::ShopRequest* request)
{
    const movements::SwapDocument d = document();
    if (const auto missing = movements::missingEntry(d)) {
        // Indexed by the value of SwapEntry, so the widgets must stand in the order of that enum.
        QWidget* const fields[] = {t_car, t_ret, t_car2, t_col, posic, t_mot, exe};
        refuse(missing->message, fields[int(missing->entry)]);
        return false;
    }
    // Spares the operator a trip to the database, but the grid shows the vehicle only as it was
    // when read. TrocaPosting::write() repeats the test against the table.
    if (d.type == movements::trocaColocacao && DBGrid1->isOpen()) {
        for (int row = 0; row < DBGrid1->rowCount(); ++row) {
            if (DBGrid1->text(row, QStringLiteral("P_PO")).trimmed() == d.fittedPosition.trimmed()) {
                refuse(movements::posicaoOcupada);
                return false;
            }
        }
    }
    if (gr1->isEnabled() && !Confirma_Operacao(op_inclusao))
        return false;
    qint64 number = 0;
    try {
        number = request ? movements::ShopRequestPosting(m_db).execute(d, *request) : m_posting->post(d);
    } catch (const movements::Refusal& e) {
        refuse(e.message());
        return false;
    } catch (const db::Error& e) {
        falha_lote = true;
        ui::error(e.message());
        return false;
    }
    // Another workstation took the number shown meanwhile.
    if (d.number.isEmpty() && QString::number(number) != t_doc->text().trimmed())
        ui::message(QStringLiteral("Documento gravado com o número %1").arg(number));
    // Has to come after the comparison above, which still reads the number shown in t_doc.
    LimparClick();
    return true;
}

void TT_dig_troc::ExcluirClick()
{
    if (!m_loaded || !Confirma_Operacao(op_exclusao))
        return;
    try {
        // The key comes from the loaded document and not from the fields, which may have been
        // edited since. A refusal leaves the document on the form.
        m_posting->undo(m_loaded->company, m_loaded->date, m_loaded->number);
    } catch (const movements::Refusal& e) {
        ui::warning(e.message());
        return;
    }
    LimparClick();
}

void TT_dig_troc::LimparClick()
{
    chassi->clear();
    valores_retirado = {};
    valores_colocado = {};
    DBGrid1->close();
    carro2->close();
    m_loaded.reset();
    m_newNumber.clear();
    destino_motivo.clear();
    subcondicao_motivo.clear();
    zeragem_motivo.clear();
    Incluir->setEnabled(false);
    Excluir->setEnabled(false);
    // The element type is spelled out because the fields have different classes, from which no
    // common type can be deduced.
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{t_ret, t_car, t_mot, exe, t_col, t_car2, cau})
        e->clear();
    for (QLabel* l : {des_exe, des_col, des_mot, des_mot2, des_mot3})
        l->clear();
    pos1->setCurrentIndex(-1);
    posic->setCurrentIndex(-1);
    // Clearing goes in two steps. With a number on the form only the number goes and the date
    // stays for the next document; with the number already blank the date is cleared too.
    if (!t_doc->text().trimmed().isEmpty()) {
        t_doc->clear();
        focusOn(t_doc);
    } else {
        t_dat->setDate(QDate());
        focusOn(t_dat);
    }
}

// rows must hold at least one row, since type, reason, cause and executor are taken from the front
// one.
void TT_dig_troc::loadDocument(const QString& number, const std::vector<movements::StoredSwapRow>& rows)
{
    const Loaded key{codigo_empresa, t_dat->date(), number};
    const QString type = rows.front().type;
    if (QAbstractButton* button = m_types->button(type.toInt())) {
        button->setChecked(true);
        applyType(type);
    }
    const movements::StoredSwapRow* removed = nullptr;
    const movements::StoredSwapRow* fitted = nullptr;
    for (const auto& row : rows) {
        if (row.movement == QLatin1String("R") && !removed)
            removed = &row;
        else if (row.movement == QLatin1String("C") && !fitted)
            fitted = &row;
    }
    // A fitting has no "R" row: its vehicle is the one of its "C" row.
    if (removed || fitted) {
        t_car->setText((removed ? removed : fitted)->vehicle);
        t_carExit(this);
    }
    if (removed) {
        t_ret->setText(removed->tyre);
        selectPosition(pos1, removed->position);
        valores_retirado = removed->figures;
    }
    if (type == movements::trocaRodizio) {
        // The second vehicle of a rotation is stored under the number with "r" appended. Both rows
        // there carry the same vehicle and position, so the first is enough.
        const auto second =
            movements::readSwapDocument(m_db, key.company, key.date, movements::documentText(number, true));
        if (!second.empty()) {
            t_car2->setText(second.front().vehicle);
            t_car2Exit(this);
            selectPosition(posic, second.front().position);
        }
    } else if (fitted) {
        selectPosition(posic, fitted->position);
    }
    if (fitted) {
        t_col->setText(fitted->tyre);
        des_col->clear();
        valores_colocado = fitted->figures;
    }
    t_mot->setText(rows.front().reason);
    cau->setText(rows.front().cause);
    exe->setText(rows.front().executor);
    t_motExit(this);
    exeExit(this);
    m_loaded = key;
    Incluir->setEnabled(false);
    Excluir->setEnabled(true);
    // While the shop panel is open the button frame is disabled, and a button in it could not take
    // the focus.
    if (botoes->isEnabled())
        focusOn(Excluir);
}
