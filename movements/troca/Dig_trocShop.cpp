/*
 * Runs the tyre shop's requests through the swap form as if an operator had typed them. Leaving
 * the date field fills m_requests and the grid; executing picks rows by scope and hands them one
 * by one to runRequest(), which fills the fields, calls their exit handlers and ends in record().
 * Failure travels as a false return and as falha_lote, which is tested after the exit handlers
 * because their calls give no result. The first failure stops the run.
 */
#include "movements/troca/Dig_troc.h"

#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "controls/Data.h"
#include "movements/troca/Dig_trocControls.h"
#include "platform/text/DisplayFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/QueryGrid.h"
#include "platform/ui/StringGrid.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

using swapentry::avisoIntegracao;
using swapentry::selectPosition;

namespace {

// Codes start at 1: "2" picks index 1, "Rodízio". A text that is no number converts to 0, hence
// index -1, and like "5" gives an empty caption.
QString typeCaption(const QString& type)
{
    static const QStringList captions = {QStringLiteral("Simples Troca"), QStringLiteral("Rodízio"),
                                         QStringLiteral("Simples Retirada"),
                                         QStringLiteral("Simples Colocação")};
    const int i = type.toInt() - 1;
    return i >= 0 && i < captions.size() ? captions[i] : QString();
}

// Makes the row of the tyre current; false when the grid does not hold it.
bool findTyre(ui::QueryGrid* grid, const QString& number)
{
    for (int row = 0; row < grid->rowCount(); ++row) {
        if (grid->text(row, QStringLiteral("P_NF")).trimmed() == number.trimmed()) {
            grid->setCurrentRow(row);
            return true;
        }
    }
    return false;
}

} // namespace

// The click has already toggled the button, so isChecked() tells the new state. Disabling gr1 does
// more than block typing: record() looks at it and skips the confirmation for the requests it
// posts.
void TT_dig_troc::bt_borrachariaClick()
{
    const bool shown = bt_borracharia->isChecked();
    tela_borracharia->setVisible(shown);
    for (QWidget* w : std::initializer_list<QWidget*>{gr1, gr2, gr3, gr4, botoes})
        w->setEnabled(!shown);
    // The panel widens the window, and closing it gives the width back; the
    // window stays whole on the screen either way.
    layout()->activate();
    // With the panel hidden the size hint is the narrow one again; the height stays as the
    // operator left it.
    if (!shown)
        resize(sizeHint().width(), height());
    fitOnScreen();
    if (shown) {
        focusOn(bor_dat);
    } else {
        m_requests.clear();
        bor_dbgrid->setRowCount(0);
    }
}

// Empties the list before reading, so that requests of the former date cannot be executed when the
// new date is blank or has none.
void TT_dig_troc::bor_datExit(QObject*)
{
    bor_executar->setEnabled(false);
    m_requests.clear();
    bor_dbgrid->setRowCount(0);
    if (bor_dat->isBlank())
        return;
    readRequests();
    bor_executar->setEnabled(!m_requests.empty());
}

// Grid row n shows m_requests[n]. bor_executarClick() passes the current grid row along with the
// list, so the grid must not be sorted on its own.
void TT_dig_troc::readRequests()
{
    m_requests = movements::readShopRequests(m_db, codigo_empresa, bor_dat->date());
    bor_dbgrid->setRowCount(int(m_requests.size()));
    for (int row = 0; row < int(m_requests.size()); ++row) {
        const movements::ShopRequest& r = m_requests[size_t(row)];
        bor_dbgrid->setCell(0, row, QString());
        if (r.status.trimmed() == QLatin1String("1") && bor_dbgrid->item(row, 0))
            bor_dbgrid->item(row, 0)->setIcon(QIcon(tick));
        bor_dbgrid->setCell(1, row, text::formatDate(r.date));
        bor_dbgrid->setCell(2, row, r.time.trimmed());
        bor_dbgrid->setCell(3, row, typeCaption(r.type));
        bor_dbgrid->setCell(4, row, r.vehicle1);
        bor_dbgrid->setCell(5, row,
                            r.removedTyre.isEmpty() ? QString()
                                                    : r.removedTyre + QLatin1Char(' ') + r.removedPosition);
        bor_dbgrid->setCell(6, row, r.vehicle2);
        bor_dbgrid->setCell(7, row, r.fittedTyre + QLatin1Char(' ') + r.fittedPosition);
        bor_dbgrid->setCell(8, row, r.reason);
    }
    // The scopes that depend on the selection need a current row from the start.
    if (!m_requests.empty())
        bor_dbgrid->selectRow(0);
}

void TT_dig_troc::bor_executarClick()
{
    // The dates are compared as text, so ultima_integracao must have the format the date field
    // shows.
    if (bor_dat->text() != ultima_integracao) {
        ui::message(avisoIntegracao(ultima_integracao));
        return;
    }
    // Reset once for the whole run; it need not be reset between requests because the first
    // failure ends the loop.
    falha_lote = false;
    // The run works on the list as it was read before it started.
    const std::vector<movements::ShopRequest> requests = m_requests;
    const auto rows = movements::requestsToRun(requests, movements::ShopScope(bor_tipo->currentIndex()),
                                               bor_dbgrid->currentRow());
    bool failed = false;
    for (int row : rows) {
        if (!runRequest(requests[size_t(row)])) {
            failed = true;
            break;
        }
    }
    ui::message(failed ? QStringLiteral("Não posso continuar o processamento. Resolva esta troca !")
                       : QStringLiteral("Trocas realizadas com sucesso !"));
    // Also needed after a failure: the requests recorded before it are not taken back, and the
    // list has to show their new state.
    readRequests();
    LimparClick();
}

// The order of the entries matters. The type comes first, then date and number, then the vehicle,
// and only then its tyre, which is searched in the grid that LimparClick() had closed.
bool TT_dig_troc::runRequest(const movements::ShopRequest& r)
{
    try {
        LimparClick();
        bor_dbgrid->setFocus();
        // Lets the window repaint between requests while keyboard and mouse input waits.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QAbstractButton* button = m_types->button(r.type.toInt());
        if (!button) {
            falha_lote = true;
            return false;
        }
        button->setChecked(true);
        // setChecked() does not emit clicked, so the handler is called by hand.
        t1Click(button);
        t_dat->setDate(r.date);
        t_doc->clear();
        t_datExit(bor_executar);
        t_docExit(bor_executar);

        t_car->setText(r.vehicle1);
        t_carExit(bor_executar);
        if (falha_lote || t_car->text().trimmed().isEmpty())
            return false;
        if (!r.removedTyre.isEmpty()) {
            if (findTyre(DBGrid1, r.removedTyre))
                DBGrid1DblClick();
            // LimparClick() emptied this field, so a blank here means that no tyre was picked,
            // whether the grid lacks it or the double click did not take it.
            if (t_ret->text().trimmed().isEmpty()) {
                ui::message(QStringLiteral("Pneu Retirado não encontra-se neste Carro."));
                falha_lote = true;
                return false;
            }
        }
        if (r.type == movements::trocaRodizio) {
            t_car2->setText(r.vehicle2);
            t_car2Exit(bor_executar);
            if (falha_lote || t_car2->text().trimmed().isEmpty())
                return false;
            if (findTyre(carro2, r.fittedTyre))
                carro2DblClick();
            if (t_col->text().trimmed().isEmpty()) {
                ui::message(QStringLiteral("Pneu Colocado não encontra-se neste Carro."));
                falha_lote = true;
                return false;
            }
        } else if (r.type == movements::trocaSimples || r.type == movements::trocaColocacao) {
            t_col->setText(r.fittedTyre);
            t_colExit(bor_executar);
            if (falha_lote)
                return false;
            // A fitting has no removed tyre to take the position from: the
            // request names it.
            if (r.type == movements::trocaColocacao)
                selectPosition(posic, r.fittedPosition);
        }
        t_mot->setText(r.reason);
        t_motExit(bor_executar);
        if (falha_lote)
            return false;
        exe->setText(r.executor);
        exeExit(bor_executar);
        if (falha_lote)
            return false;
        return record(&r);
    } catch (const db::Error& e) {
        falha_lote = true;
        ui::error(e.message());
        return false;
    }
}
