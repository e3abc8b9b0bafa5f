/*
 * Lets the user browse the tyre swap rows of the current company, narrowed by ranges of date,
 * tyre, vehicle and reason. select() packs the fields into a filter, and selectSwapMovements()
 * turns that into a statement with conditions for the bounds that were filled in. Leaving a field,
 * switching company or activating the form reads the rows again in date order. When the swap entry
 * opened the form, accept() writes the chosen row's date and document into that entry and runs its
 * document step.
 */
#include "movements/troca/Con_movt.h"

#include "app/Empresas.h"
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "controls/Data.h"
#include "movements/common/Consultas.h"
#include "movements/troca/Dig_troc.h"
#include "platform/Clock.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/QueryGrid.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The index in this array is the column number that reaches selectSwapMovements(), so the entries
// must keep the order of SwapMovementColumn, with MovMot last. An entry holds the title, the
// field, a display format where one is given and the fields to sort by, which begin with the
// company.
const ui::BrowseColumn swapColumns[] = {
    {"DATA", "MT_DAT", "dd/mm/yyyy", {"MT_EMP", "MT_DAT", "MT_DOC", "MT_MOV"}},
    {"DOC", "MT_DOC", {}, {"MT_EMP", "MT_DOC"}},
    {"MOV", "MT_MOV", {}, {"MT_EMP", "MT_PNE", "MT_INT"}},
    {"VEÍCULO", "MT_CAR", {}, {"MT_EMP", "MT_CAR", "MT_DAT"}},
    {"PNEU", "MT_PNE", {}, {"MT_EMP", "MT_PNE", "MT_DAT"}},
    {"POS", "MT_POS", {}, {"MT_EMP", "MT_POS", "MT_PNE"}},
    {"KM", "MT_KM1", "#,##0.0", {"MT_EMP", "MT_KM1", "MT_PNE"}},
    {"RODAGEM", "MT_RO1", "#,##0.0", {"MT_EMP", "MT_RO1", "MT_PNE"}},
    {"KM TROCA", "MT_TR1", "#,##0.0", {"MT_EMP", "MT_TR1", "MT_PNE"}},
    {"MOT", "MT_MOT", {}, {"MT_EMP", "MT_MOT", "MT_DAT"}},
};

} // namespace

namespace movements {

ui::RowStatement selectSwapMovements(const QString& company, const SwapMovementFilter& f, int column)
{
    // A column's own sort can leave ties: by reason it is company, reason and date, which several
    // tyres swapped on one day can share. This key goes to orderBy() along with it.
    static const QStringList key = {"MT_DAT", "MT_PNE", "MT_CAR", "MT_POS", "MT_INT"};
    // The company is the one condition without a test; the others carry a flag that is false for
    // an invalid date or a blank text. With only a first date and a last tyre given, the
    // conditions are MT_EMP = :emp, MT_DAT >= :datai and MT_PNE <= :p_fin. Both ends of a range
    // are inclusive. The clamp keeps the array index within 0 to 9, so -1 sorts as DATA and 12 as
    // MOT.
    return filtered(QStringLiteral("SELECT * FROM PNEMOVTR WHERE MT_EMP = :emp"), company,
                    {{f.from.isValid(), "MT_DAT", ">=", "datai", f.from},
                     {f.to.isValid(), "MT_DAT", "<=", "dataf", f.to},
                     {!f.tyreFrom.trimmed().isEmpty(), "MT_PNE", ">=", "p_ini", f.tyreFrom},
                     {!f.tyreTo.trimmed().isEmpty(), "MT_PNE", "<=", "p_fin", f.tyreTo},
                     {!f.vehicleFrom.trimmed().isEmpty(), "MT_CAR", ">=", "c_ini", f.vehicleFrom},
                     {!f.vehicleTo.trimmed().isEmpty(), "MT_CAR", "<=", "c_fin", f.vehicleTo},
                     {!f.reasonFrom.trimmed().isEmpty(), "MT_MOT", ">=", "m_ini", f.reasonFrom},
                     {!f.reasonTo.trimmed().isEmpty(), "MT_MOT", "<=", "m_fin", f.reasonTo}},
                    orderBy(swapColumns[std::clamp(column, 0, int(MovMot))].order, key));
}

} // namespace movements

TT_con_movt::TT_con_movt(QWidget* owner)
    : ui::BrowseForm(owner, MenuPrinc->db, {std::begin(swapColumns), std::end(swapColumns)},
                     Buttons::ReturnOk)
{
    setObjectName(QStringLiteral("T_con_movt"));
    setWindowTitle(QStringLiteral("Consulta Movimento de Trocas"));
    todas_as_empresas = new CompanyList(this);
    todas_as_empresas->setOnSwitched([this] { DBGrid1TitleClick(movements::MovData); });
    body()->insertWidget(0, todas_as_empresas);

    filtro = new QGroupBox(QStringLiteral(" Filtro "), this);
    auto* g = new QGridLayout(filtro);
    auto code = [this](const char* name, int maxLength, int tag) {
        auto* e = new TTextEdit(filtro);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(maxLength);
        e->setTag(tag);
        return e;
    };
    datai = new TDataEdit(filtro);
    dataf = new TDataEdit(filtro);
    datai->setObjectName(QStringLiteral("datai"));
    dataf->setObjectName(QStringLiteral("dataf"));
    datai->setTag(1);
    dataf->setTag(1);
    p_ini = code("p_ini", 7, 1);
    p_fin = code("p_fin", 7, 1);
    c_ini = new QLineEdit(filtro);
    c_fin = new QLineEdit(filtro);
    c_ini->setObjectName(QStringLiteral("c_ini"));
    c_fin->setObjectName(QStringLiteral("c_fin"));
    c_ini->setMaxLength(8);
    c_fin->setMaxLength(8);
    m_ini = code("m_ini", 3, 0);
    m_fin = code("m_fin", 3, 0);
    const std::pair<const char*, QWidget*> fields[] = {{"Data Inicial:", datai},   {"Data Final:", dataf},
                                                       {"Pneu Inicial:", p_ini},   {"Pneu Final:", p_fin},
                                                       {"Carro Inicial:", c_ini},  {"Carro Final:", c_fin},
                                                       {"Motivo Inicial:", m_ini}, {"Motivo Final:", m_fin}};
    // Two pairs share a grid row: index 5, the last vehicle, lands in row 2 with its label in
    // column 2 and its field in column 3. The exit handler below relies on the same order, an even
    // index being the first field of a range and the next index its last.
    for (int i = 0; i < 8; ++i) {
        g->addWidget(new QLabel(QString::fromUtf8(fields[i].first), filtro), i / 2, (i % 2) * 2);
        g->addWidget(fields[i].second, i / 2, (i % 2) * 2 + 1);
        // Leaving a range's first field for its last waits for the range to
        // be complete: typing both dates reads the rows once. A lookup or
        // any other control reads them at once.
        QWidget* field = fields[i].second;
        QWidget* last = i % 2 == 0 ? fields[i + 1].second : nullptr;
        // The pointers are captured by value because the handler runs long after this loop and its
        // array are gone. For the last field of a range, last is null, so leaving it reads the
        // rows at once.
        onExit(field, [this, field, last](QObject* sender) {
            if (!last || sender != field || QApplication::focusWidget() != last)
                DBGrid1TitleClick(movements::MovData);
        });
    }
    body()->insertWidget(1, filtro);
    tabAfterFilters();
    DBGrid1->setMinimumSize(720, 280);
}

void TT_con_movt::FormActivate()
{
    todas_as_empresas->fill();
    datai->setDate(platform::today());
    dataf->setDate(platform::today());
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{p_ini, p_fin, c_ini, c_fin, m_ini, m_fin})
        e->clear();
    // The ranges must be set before this, since select() takes them from the fields as they stand.
    DBGrid1TitleClick(movements::MovData);
    datai->setFocus();
}

std::optional<ui::RowStatement> TT_con_movt::select(int column)
{
    // The braces fill the struct by position, and six of the eight values are texts, so two of
    // them exchanged would still compile but filter on the wrong field.
    const movements::SwapMovementFilter filter{datai->date(), dataf->date(), p_ini->text(), p_fin->text(),
                                               c_ini->text(), c_fin->text(), m_ini->text(), m_fin->text()};
    return movements::selectSwapMovements(codigo_empresa, filter, column);
}

bool TT_con_movt::okEnabled() const
{
    // The row count is tested first, so that row 0 is not read from an empty grid.
    return DBGrid1->rowCount() > 0 && !DBGrid1->text(0, QStringLiteral("MT_DOC")).trimmed().isEmpty();
}

void TT_con_movt::accept(int row)
{
    // The cast gives null when the form has no parent or a parent of another class; then, or with
    // an origin other than "A", choosing a row hands nothing back.
    auto* caller = qobject_cast<TT_dig_troc*>(parentWidget());
    if (origem_consulta != QLatin1String("A") || !caller)
        return;
    // The date goes in before the document step runs, because that step looks the document up by
    // company, date and number.
    caller->t_dat->setDate(DBGrid1->value(row, QStringLiteral("MT_DAT")).toDate());
    // A rotation's second document is loaded as the document it belongs to.
    QString document = DBGrid1->text(row, QStringLiteral("MT_DOC")).trimmed();
    // A row of document "1234r" hands back "1234".
    if (document.endsWith(QLatin1Char('r')))
        document.chop(1);
    caller->t_doc->setText(document);
    // Passing the button as sender, rather than t_doc, tells the entry's date check that nobody
    // typed this date, so after its warning it goes on to load the document.
    caller->runExit(caller->t_doc, BitBtn1);
}
