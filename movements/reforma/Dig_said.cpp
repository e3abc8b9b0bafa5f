/*
 * Takes a dispatch document from entry to storage: date, number and retreader first, then one tyre
 * at a time into a grid that is written only when the document is closed. Leaving the tyre field
 * has m_posting check the tyre, which enables Incluir; Incluir checks it again and adds the row,
 * and Fechar hands the collected rows to m_posting. A document already stored under the same
 * company, date and number is loaded instead, with its key in m_saved and its tyres in
 * m_savedTyres. Loading and finishing a document both go through LimparClick, which resets the
 * grid, those members and the buttons together.
 */
#include "movements/reforma/Dig_said.h"

#include "app/Empresas.h"
#include "app/Generic.h"
#include "app/Menu.h"
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "controls/Data.h"
#include "data/Schema.h"
#include "movements/common/ReformaUi.h"
#include "platform/text/DisplayFormat.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/WindowBuilder.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using db::Fixed;
using movements::DispatchRow;

namespace {

// Smallest height of the grid. Longer documents make it grow, and LimparClick brings it back to
// this.
constexpr int gridRows = 13;
// The values serve as column numbers, so their order must match the headings given to
// Lanca->setColumns.
enum Column
{
    ColPneu,
    ColSerie,
    ColKm,
    ColRodagem,
    ColValor,
    ColTipo
};
// One letter for each button of t, in the same order: with t[2] ("Ambos") checked, serviceLetter
// takes the letter at index 2, "A".
const QString services = QStringLiteral("RCAGS");

} // namespace

TT_dig_said::TT_dig_said(QWidget* owner) : ui::Form(owner), m_posting(MenuPrinc->db)
{
    using namespace movements;
    auto* layout =
        buildFrame(QStringLiteral("T_dig_said"), QStringLiteral("Saída de Pneus para Reformador"), false);

    todas_as_empresas = new CompanyList(this);
    // Grid rows were accepted for the company that was current at the time, so a switch starts
    // over with an empty document.
    todas_as_empresas->setOnSwitched([this] { LimparClick(); });
    layout->addWidget(todas_as_empresas);

    auto* documento = new QGroupBox(QStringLiteral(" Documento "), this);
    auto* g = new QGridLayout(documento);
    D_DD = dateEdit(documento, "D_DD", false);
    ui::addRow(g, QStringLiteral("Data de Saída:"), D_DD);
    D_DOC = ui::upperCaseEdit<ui::MaskEdit>(documento, "D_DOC", 10);
    BitBtn2 = ui::lookupButton(documento, "BitBtn2", QStringLiteral("Consulta Documentos"));
    g->addWidget(new QLabel(QStringLiteral("Número Documento:"), documento), 1, 0);
    ui::addLookup(g, 1, 1, D_DOC, BitBtn2, nullptr, 3);
    D_FOR = supplierEdit(documento, "D_FOR");
    bot_doc = ui::lookupButton(documento, "bot_doc", QStringLiteral("Consulta Reformador"));
    des_for = ui::valuePanel(documento, "des_for");
    ui::fitToLength(des_for, data::columnWidth(QStringLiteral("ESTFORNE"), QStringLiteral("F_NO")));
    g->addWidget(new QLabel(QStringLiteral("Recapadora:"), documento), 2, 0);
    ui::addLookup(g, 2, 1, D_FOR, bot_doc, des_for, 3);
    for (QLineEdit* field : std::initializer_list<QLineEdit*>{D_DD, D_DOC, D_FOR})
        ui::fitToLength(field);
    g->setColumnStretch(3, 1);
    layout->addWidget(documento);

    auto* enviado = new QGroupBox(QStringLiteral(" Pneu Enviado "), this);
    auto* p = new QGridLayout(enviado);
    c_pne = tyreEdit(enviado, "c_pne");
    SpeedButton1 = ui::lookupButton(enviado, "SpeedButton1", QStringLiteral("Consulta Pneus"));
    ui::fitToLength(c_pne);
    ui::addRow(p, QStringLiteral("Número do Pneu:"), c_pne);
    p->addWidget(SpeedButton1, 0, 2);
    // The tyre's series, size, model and rubber type beside its number.
    auto* panels = new QHBoxLayout;
    // c_pneExit fills these in the order series, size, bound and life kilometres. Object names
    // count from 1, so index 0 is des_pne1.
    for (int i = 0; i < 4; ++i) {
        des_pne[size_t(i)] =
            ui::valuePanel(enviado, QStringLiteral("des_pne%1").arg(i + 1).toLatin1().constData());
        panels->addWidget(des_pne[size_t(i)]);
    }
    des_pne[3]->setAlignment(Qt::AlignRight | Qt::AlignVCenter); // the life km
    p->addLayout(panels, 0, 3);
    p->setColumnStretch(3, 1);
    p->addWidget(new QLabel(QStringLiteral("Tipo de Serviço:"), enviado), 1, 0);
    const char* captions[] = {"Recapagem", "Conserto", "Ambos", "Garantia do Recapador",
                              "Sem Garantia Recapador"};
    auto* kinds = new QHBoxLayout;
    // The captions must keep the order of the letters in services, or a button would store another
    // service than it shows.
    for (int i = 0; i < 5; ++i) {
        t[size_t(i)] = new QRadioButton(QString::fromUtf8(captions[i]), enviado);
        t[size_t(i)]->setObjectName(QStringLiteral("t%1").arg(i + 1));
        kinds->addWidget(t[size_t(i)]);
    }
    t[0]->setChecked(true);
    p->addLayout(kinds, 1, 1, 1, 3);
    layout->addWidget(enviado);

    Lanca = new ui::StringGrid(this);
    Lanca->setObjectName(QStringLiteral("Lanca"));
    Lanca->setColumns({QStringLiteral("PNEU"), QStringLiteral("SÉRIE"), QStringLiteral("KM"),
                       QStringLiteral("RODAGEM"), QStringLiteral("VALOR"), QStringLiteral("TIPO")});
    for (int c : {ColKm, ColRodagem, ColValor})
        Lanca->setColumnAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    Lanca->setRowCount(gridRows);
    Lanca->setMinimumSize(600, 260);
    layout->addWidget(Lanca);

    auto* buttons = new QHBoxLayout;
    Incluir = ui::pushButton(this, "Incluir", QStringLiteral("&Incluir"));
    Excluir = ui::pushButton(this, "Excluir", QStringLiteral("&Excluir (todos)"));
    Fechar = ui::pushButton(this, "Fechar", QStringLiteral("&Fechar"));
    Limpar = ui::pushButton(this, "Limpar", QStringLiteral("&Limpar"));
    Sair = ui::pushButton(this, "Sair", QStringLiteral("&Sair"));
    for (QPushButton* b : {Incluir, Excluir, Fechar, Limpar, Sair})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    // Incluir waits for an accepted tyre, Excluir for a saved document on screen, Fechar for a
    // retreader's name or a row in the grid.
    for (QPushButton* b : {Incluir, Excluir, Fechar})
        b->setEnabled(false);

    onExit(D_DOC, &TT_dig_said::D_DOCExit);
    onExit(D_FOR, &TT_dig_said::D_FORExit);
    onExit(c_pne, &TT_dig_said::c_pneExit);
    // Leaving the group leads on to Incluir, but only while a tyre has been accepted; otherwise
    // the focus stays where the user put it.
    for (QRadioButton* r : t) {
        onExit(r, [this](QObject*) {
            // Moving to another service is not leaving the choice.
            const bool toService = std::find(t.begin(), t.end(), QApplication::focusWidget()) != t.end();
            if (!toService && Incluir->isEnabled())
                Incluir->setFocus();
        });
    }
    onClick(BitBtn2, [this] { openLookup(QStringLiteral("A"), QStringLiteral("T_con_said"), this); });
    onClick(bot_doc, [this] { openLookup(QStringLiteral("D"), QStringLiteral("T_fornec2"), this); });
    onClick(SpeedButton1, [this] { openLookup(QStringLiteral("F"), QStringLiteral("T_con_pneu"), this); });
    on(Lanca, &ui::StringGrid::rowDoubleClicked, [this](int row) { LancaDblClick(row); });
    onClick(Incluir, [this] { IncluirClick(); });
    onClick(Excluir, [this] { ExcluirClick(); });
    onClick(Fechar, [this] { FecharClick(); });
    onClick(Limpar, [this] { LimparClick(); });
    onClick(Sair, [this] { close(); });
}

// The binding parameter is read here and kept in m_fidelity, so the tyre checks use this value
// until the form is activated again.
void TT_dig_said::FormActivate()
{
    todas_as_empresas->fill();
    movements::applySupplierMask(D_FOR);
    m_fidelity = movements::retreaderFidelity(MenuPrinc->db);
    D_DD->setFocus();
}

// Builds the key from the fields as they stand. After LimparClick they no longer name the document
// that was shown; m_saved does.
movements::DispatchHeader TT_dig_said::header() const
{
    return {codigo_empresa, D_DD->date(), D_DOC->text(), D_FOR->text()};
}

// The position of the checked button picks the letter. With none checked the result is the first
// one, "R".
QString TT_dig_said::serviceLetter() const
{
    for (int i = 0; i < 5; ++i) {
        if (t[size_t(i)]->isChecked())
            return services.mid(i, 1);
    }
    return services.left(1);
}

void TT_dig_said::clearTyre()
{
    c_pne->clear();
    for (QLabel* l : des_pne)
        l->clear();
}

bool TT_dig_said::inGrid(const QString& tyre) const
{
    for (int r = 0; r < Lanca->rowCount(); ++r) {
        if (Lanca->cell(ColPneu, r) == tyre)
            return true;
    }
    return false;
}

// Shows the refusal and puts the focus where it can be mended. Except for a retreader problem the
// tyre is dropped, so the field is ready for another number.
void TT_dig_said::refuse(const movements::RetreaderRefusal& refusal)
{
    refusal.show();
    Incluir->setEnabled(false);
    if (refusal.focus() == QLatin1String("D_FOR")) {
        // The tyre stays, so leaving it again after the retreader is mended
        // repeats the check.
        D_FOR->setFocus();
        return;
    }
    clearTyre();
    c_pne->setFocus();
}

// Completes the key: the number is brought to its ten-character form before the lookup, and a
// stored document with this date and number replaces what is on screen.
void TT_dig_said::D_DOCExit(QObject*)
{
    const QString document = D_DOC->text().trimmed();
    if (!document.isEmpty())
        D_DOC->setText(Ajusta_Texto(document, 10));
    // An accepted tyre still in its field keeps Incluir as it was; without one there is nothing to
    // include.
    if (c_pne->text().trimmed().isEmpty())
        Incluir->setEnabled(false);
    if (D_DD->isBlank() || document.isEmpty())
        return;
    if (showSavedDocument()) {
        Fechar->setEnabled(false);
        Incluir->setEnabled(false);
        return;
    }
    // For a new document Fechar depends on the retreader's name being on display, which D_FORExit
    // puts there.
    Fechar->setEnabled(!des_for->text().isEmpty());
}

// Reloads the form from the stored rows. When nothing is stored it returns before touching the
// screen, so rows being entered survive the check.
bool TT_dig_said::showSavedDocument()
{
    const movements::SavedDispatch saved = m_posting.savedDocument(header());
    if (saved.rows.empty())
        return false;
    // The key is copied before LimparClick, which empties the number field it is read from.
    const movements::DispatchHeader shown{codigo_empresa, D_DD->date(), D_DOC->text().trimmed(),
                                          saved.retreader};
    LimparClick();
    // This has to follow LimparClick, which resets m_saved and the tyre set filled below.
    m_saved = shown;
    Excluir->setEnabled(true);
    D_DD->setDate(shown.date);
    D_DOC->setText(Ajusta_Texto(shown.document, 10));
    D_FOR->setText(shown.retreader);
    // Called by hand because setting the text does not pass through the field's exit, and the
    // retreader's name was cleared above.
    D_FORExit(this);
    // Three saved rows still give 13 grid rows, while 20 give 20.
    Lanca->setRowCount(std::max(gridRows, int(saved.rows.size())));
    int r = 0;
    for (const DispatchRow& row : saved.rows) {
        Lanca->setCell(ColPneu, r, row.tyre);
        Lanca->setCell(ColSerie, r, row.series);
        showKm(r, row.tyre, row.totalKm, row.lifeKm);
        Lanca->setCell(ColValor, r, text::formatDisplay(row.value, QStringLiteral("#,##0.00")));
        Lanca->setCell(ColTipo, r, row.service);
        // Marks the tyre as stored: LancaDblClick then undoes it through m_posting, and c_pneExit
        // keeps Incluir disabled.
        m_savedTyres.insert(row.tyre);
        ++r;
    }
    // At least one row was loaded, as an empty result returned above, so r - 1 is a valid row.
    Lanca->setCurrentCell(r - 1, 0);
    return true;
}

// The key is trimmed because FecharClick and LancaDblClick look the tyre up by trimmed cell text.
void TT_dig_said::showKm(int row, const QString& tyre, Fixed totalKm, Fixed lifeKm)
{
    Lanca->setCell(ColKm, row, text::formatDisplay(totalKm, QStringLiteral("#,##0.0")));
    Lanca->setCell(ColRodagem, row, text::formatDisplay(lifeKm, QStringLiteral("#,##0.0")));
    m_gridKm.insert(tyre.trimmed(), {totalKm, lifeKm});
}

void TT_dig_said::D_FORExit(QObject*)
{
    movements::showSupplier(D_FOR, des_for, QStringLiteral("Atenção ! Fornecedor não Encontrado"));
}

// Checks the tyre against the company, the retreader and the binding. The panels are cleared
// first, so a refused number never stands beside the details of the previous tyre.
void TT_dig_said::c_pneExit(QObject*)
{
    for (QLabel* l : des_pne)
        l->clear();
    // An empty number ends the entry of tyres, and the focus moves on to Fechar if the document
    // can be closed.
    if (c_pne->text().trimmed().isEmpty()) {
        if (Fechar->isEnabled())
            Fechar->setFocus();
        return;
    }
    try {
        const movements::DispatchTyre tyre =
            m_posting.acceptTyre(codigo_empresa, c_pne->text(), D_FOR->text(), m_fidelity);
        des_pne[0]->setText(tyre.series);
        des_pne[1]->setText(tyre.size);
        des_pne[2]->setText(tyre.bound);
        des_pne[3]->setText(text::formatDisplay(tyre.lifeKm, QStringLiteral("#,##0.0")));
        // A saved document takes no further tyres.
        Incluir->setEnabled(m_savedTyres.isEmpty());
    } catch (const movements::RetreaderRefusal& r) {
        refuse(r);
    }
}

// Moves the tyre from its field to the grid without storing anything. A tyre already listed is
// refused before m_posting is asked.
void TT_dig_said::IncluirClick()
{
    const QString number = c_pne->text();
    if (inGrid(number)) {
        refuse(movements::RetreaderRefusal(movements::tyreAlreadyInDocument(), QStringLiteral("c_pne")));
        return;
    }
    movements::DispatchTyre tyre;
    try {
        // The row takes the tyre's kilometres as they are now.
        tyre = m_posting.acceptTyre(codigo_empresa, number, D_FOR->text(), m_fidelity);
    } catch (const movements::RetreaderRefusal& r) {
        refuse(r);
        return;
    }
    // Takes the first row without a tyre. With all 13 filled, row ends at 13 and the grid grows to
    // 14.
    int row = 0;
    while (row < Lanca->rowCount() && !Lanca->cell(ColPneu, row).trimmed().isEmpty())
        ++row;
    if (row == Lanca->rowCount())
        Lanca->setRowCount(row + 1);
    Lanca->setCell(ColPneu, row, tyre.number);
    Lanca->setCell(ColSerie, row, tyre.series);
    showKm(row, tyre.number, tyre.totalKm, tyre.lifeKm);
    // A new row has no value yet; FecharClick likewise passes zero and does not read this cell.
    Lanca->setCell(ColValor, row, text::formatDisplay(Fixed(), QStringLiteral("#,##0.00")));
    Lanca->setCell(ColTipo, row, serviceLetter());
    clearTyre();
    Incluir->setEnabled(false);
    Fechar->setEnabled(true);
    c_pne->setFocus();
}

// Turns the grid into rows and has them written. The form is cleared only after success, so a
// refusal leaves the entry on screen to be corrected.
void TT_dig_said::FecharClick()
{
    // If the date and number already belong to a stored document, that one is shown and nothing is
    // written.
    if (showSavedDocument())
        return;
    std::vector<DispatchRow> rows;
    for (int r = 0; r < Lanca->rowCount(); ++r) {
        const QString tyre = Lanca->cell(ColPneu, r).trimmed();
        if (tyre.isEmpty())
            continue;
        // The kilometres come from m_gridKm and not from the cells, whose text is formatted for
        // display.
        const auto [totalKm, lifeKm] = m_gridKm.value(tyre);
        rows.push_back({tyre, Lanca->cell(ColSerie, r), totalKm, lifeKm, Fixed(), Lanca->cell(ColTipo, r)});
    }
    try {
        // The document may have been stored after the check above; close reports that, and the
        // stored one is shown.
        if (m_posting.close(header(), rows) == movements::SaidaPosting::CloseResult::AlreadySaved) {
            showSavedDocument();
            return;
        }
    } catch (const movements::RetreaderRefusal& r) {
        r.show();
        // The refusal names its control by objectName, so these names must stay in step with those
        // m_posting uses.
        if (QWidget* w = findChild<QWidget*>(r.focus()))
            w->setFocus();
        return;
    }
    LimparClick();
}

// Removes one row after confirmation. A stored tyre is undone through m_posting first, and if that
// is refused the grid stays as it was.
void TT_dig_said::LancaDblClick(int row)
{
    const QString tyre = Lanca->cell(ColPneu, row).trimmed();
    if (tyre.isEmpty())
        return;
    if (!Confirma_Operacao(op_exclusao))
        return;
    // A row never saved is only dropped from the grid.
    if (m_savedTyres.contains(tyre)) {
        try {
            m_posting.undoRow(m_saved, tyre);
        } catch (const movements::RetreaderRefusal& r) {
            r.show();
            return;
        }
        m_savedTyres.remove(tyre);
    }
    m_gridKm.remove(tyre);
    // Moves the rows below up by one and blanks the last, so no gap is left. Removing row 2 of 13
    // puts rows 3 to 12 into 2 to 11 and empties row 12.
    for (int r = row; r < Lanca->rowCount(); ++r) {
        for (int c = 0; c < Lanca->columnCount(); ++c)
            Lanca->setCell(c, r, r + 1 < Lanca->rowCount() ? Lanca->cell(c, r + 1) : QString());
    }
    // As the rows are kept without gaps, the first one tells whether any is left.
    Fechar->setEnabled(!Lanca->cell(ColPneu, 0).trimmed().isEmpty());
}

// Undoes the document by the key it was loaded with, not by the fields, which may have been edited
// since. Tyres that m_posting could not take back are listed to the user.
void TT_dig_said::ExcluirClick()
{
    const QStringList kept = m_posting.undoDocument(m_saved);
    if (!kept.isEmpty())
        ui::warning(
            QStringLiteral("Atenção ! Pneus que não se encontram no Reformador permanecem no Documento: ") +
            kept.join(QStringLiteral(", ")));
    LimparClick();
}

// Returns to an empty document but keeps the date, so several documents of one day can be entered
// in a row.
void TT_dig_said::LimparClick()
{
    Incluir->setEnabled(false);
    clearTyre();
    Lanca->clearCells();
    Lanca->setRowCount(gridRows);
    Fechar->setEnabled(false);
    Excluir->setEnabled(false);
    m_saved = {};
    m_savedTyres.clear();
    m_gridKm.clear();
    D_FOR->setText(QString());
    des_for->clear();
    D_DOC->setText(QString());
    D_DD->setFocus();
}

// Asks before leaving while the grid holds a row, be it new or stored; a refusal to leave returns
// false and changes nothing.
bool TT_dig_said::FormCloseQuery()
{
    if (!Lanca->cell(ColPneu, 0).trimmed().isEmpty() &&
        !ui::informationOkCancel(QStringLiteral("Existem lançamentos pendentes, Confirme a Saida")))
        return false;
    LimparClick();
    // LimparClick leaves the date alone, and since the form outlives its closing, it is blanked
    // here for the next opening.
    D_DD->setDate(QDate());
    return true;
}
