/*
 * Lists tyres through a query rebuilt from the state of the filter controls. A change of
 * condition, a sub-condition box or leaving a range field leads to condClick, which sorts by the
 * first column again; selectRows then reads the controls and composes the statement. FormActivate
 * resets the controls for the caller's letter before it lists. Separately, a change of the current
 * grid row refreshes the details panel from that row, without a further query.
 */
#include "registers/Con_pneu.h"

#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "controls/RadioGroup.h"
#include "data/Codes.h"
#include "data/GeneralParameters.h"
#include "platform/db/Clause.h"
#include "platform/db/Database.h"
#include "platform/text/DisplayFormat.h"
#include "platform/ui/QueryGrid.h"
#include "platform/ui/WindowBuilder.h"
#include "registers/Pneu.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Thousands grouped and one decimal, for the details P_KM, P_RO and P_KT.
const QString kmFormat = QStringLiteral("#,##0.0");

// Only the first ten characters are parsed, so "2024-03-15T00:00:00" is read as 2024-03-15 and a
// time part does not spoil the ISO date.
QString purchaseDate(const ui::QueryGrid& grid, int row)
{
    return text::formatDate(QDate::fromString(grid.text(row, QStringLiteral("P_DA")).left(10), Qt::ISODate));
}

// The callers whose letter lets the user choose the condition.
bool freeChoice(const QString& letter)
{
    return QStringList{"A", "B", "I", "Z"}.contains(letter);
}

} // namespace

namespace registers {

// Parameters take the object names of the fields, so no two fields used in one statement may share
// a name. The added conditions begin with AND, so the statement must already have a WHERE.
void addRanges(ui::RowStatement& rows, const std::vector<RangeFields>& ranges)
{
    for (const RangeFields& r : ranges)
        rows.where(db::codeRangeClause(db::typedBound(r.from->text()), db::typedBound(r.to->text()),
                                       QLatin1String(r.column), r.from->objectName(), r.to->objectName()));
}

} // namespace registers

// COMPRA names no column to show because purchaseDate makes its text; its order still uses the
// stored P_DA and not the formatted date. The body builds the filters above the grid and the
// details below it.
TT_con_pneu::TT_con_pneu(QWidget* owner)
    : registers::Lookup(owner,
                        {"T_con_pneu",
                         QStringLiteral("Consulta do Cadastro de Pneus"),
                         "PNEPNEU",
                         "P_NF",
                         {{QStringLiteral("Nº"), QStringLiteral("P_NF"), {}, {"P_EM", "P_CO", "P_NF"}},
                          {QStringLiteral("SÉRIE"), QStringLiteral("P_SE"), {}, {"P_EM", "P_SE", "P_NF"}},
                          {QStringLiteral("MARCA"), QStringLiteral("P_MA"), {}, {"P_EM", "P_MA", "P_NF"}},
                          {QStringLiteral("DESCRIÇÃO"), QStringLiteral("M_FA"), {}, {"P_EM", "M_FA", "P_NF"}},
                          {QStringLiteral("MEDIDA"), QStringLiteral("P_MED"), {}, {"P_EM", "P_MED", "P_NF"}},
                          {QStringLiteral("MODELO"), QStringLiteral("P_MOD"), {}, {"P_EM", "P_MOD", "P_NF"}},
                          {QStringLiteral("BORRACHA"), QStringLiteral("P_TI"), {}, {"P_EM", "P_TI", "P_NF"}},
                          {QStringLiteral("FORNEC"), QStringLiteral("P_FO"), {}, {"P_EM", "P_FO", "P_NF"}},
                          {QStringLiteral("COMPRA"), QString(), {}, {"P_EM", "P_DA", "P_NF"}, purchaseDate}},
                         {{"A", "T_cad_pneu", "Ecodi", "serie", false, false, "Emarc"},
                          {"B", "T_con_vidas", "cod"},
                          {"C", "T_dig_refo", "r_pne", "r_rec"},
                          {"E", "T_dig_troc", "t_col", "t_mot"},
                          {"F", "T_dig_said", "c_pne"},
                          {"G", "T_dig_suca", "pne"},
                          {"H", "T_cad_req", "pne", "car"},
                          {"I", "T_cad_critico", "Ecodi", "kr"},
                          {"J", "T_dig_sulcos", "t_pne", "sul1"}}})
{
    auto* filters = new QHBoxLayout;
    auto* rangeGrid = new QGridLayout;
    filters->addLayout(rangeGrid);
    // Holds the addresses of the member pointers, so the loop below can create each field and
    // store it in its member. A new range needs an entry here, one in ranges() to be cleared, and
    // one in selectRows to filter.
    struct Range
    {
        TTextEdit** first;
        TTextEdit** last;
        const char* names[2];
        const char* labels[2];
        int width;
        bool anyCharacter;
    };
    const Range rangeFields[] = {
        {&pne1, &pne2, {"pne1", "pne2"}, {"Pneu Inicial:", "Pneu Final:"}, 7, true},
        {&mar1, &mar2, {"mar1", "mar2"}, {"Marca Inicial:", "Marca Final:"}, 3, false},
        {&med1, &med2, {"med1", "med2"}, {"Medida Inicial:", "Medida Final:"}, 2, false},
        {&mod1, &mod2, {"mod1", "mod2"}, {"Modelo Inicial:", "Modelo Final:"}, 2, false},
        {&bor1, &bor2, {"bor1", "bor2"}, {"Borracha Inicial:", "Borracha Final:"}, 2, false},
    };
    int row = 0;
    for (const Range& r : rangeFields) {
        TTextEdit** edits[] = {r.first, r.last};
        for (int i = 0; i < 2; ++i) {
            auto* e = new TTextEdit(this);
            e->setObjectName(QLatin1String(r.names[i]));
            e->setMaxLength(r.width);
            // Tag 1 goes to the two tyre number fields, 0 to the other eight.
            e->setTag(r.anyCharacter ? 1 : 0);
            *edits[i] = e;
            // Each range takes one grid row: the first bound has its label in column 0 and its
            // field in column 1, the last bound uses columns 2 and 3.
            rangeGrid->addWidget(new QLabel(QString::fromUtf8(r.labels[i]), this), row, 2 * i);
            rangeGrid->addWidget(e, row, 2 * i + 1);
            onExit(e, [this](QObject*) { condClick(); });
        }
        ++row;
    }

    auto* conditionColumn = new QVBoxLayout;
    filters->addLayout(conditionColumn);
    cond = new controls::RadioGroup(QStringLiteral(" Condição "), data::conditionCaptions(), 1, this);
    cond->setObjectName(QStringLiteral("cond"));
    cond->setItemIndex(0);
    // clicked comes from the user and not from setItemIndex, so FormActivate can preset the
    // condition without starting a query of its own.
    for (int i = 0; i < cond->count(); ++i)
        on(cond->item(i), &QRadioButton::clicked, [this] { condClick(); });
    conditionColumn->addWidget(cond);

    cond2 = new QGroupBox(QStringLiteral(" Sub-condição "), this);
    cond2->setObjectName(QStringLiteral("cond2"));
    auto* subLayout = new QVBoxLayout(cond2);
    // Box i is named sc(i+1), and selectRows compares P_C2 with that same number: sc[0] is sc1 and
    // stands for the value 1.
    for (int i = 0; i < 6; ++i) {
        sc[i] = new QCheckBox(cond2);
        sc[i]->setObjectName(QStringLiteral("sc%1").arg(i + 1));
        subLayout->addWidget(sc[i]);
        on(sc[i], &QCheckBox::clicked, [this] { condClick(); });
    }
    filters->addWidget(cond2);

    detalhes = new QCheckBox(QStringLiteral("Mostrar detalhes"), this);
    detalhes->setObjectName(QStringLiteral("detalhes"));
    conditionColumn->addWidget(detalhes);
    conditionColumn->addStretch();
    on(detalhes, &QCheckBox::clicked, [this] { detalhesClick(); });
    body()->insertLayout(0, filters);

    mostrar = new QGroupBox(QStringLiteral(" Detalhes"), this);
    mostrar->setObjectName(QStringLiteral("mostrar"));
    auto* details = new QGridLayout(mostrar);
    // Each entry is one row of the panel: a caption and the columns shown beside it. The column
    // names become the keys of m_details, by which showDetails fills the labels and detail finds
    // them, so a column may appear only once.
    const std::pair<const char*, std::vector<const char*>> rows[] = {
        {"Mar/Med:", {"M_FA", "ME_DES"}},
        {"Modelo:", {"MO_DES", "MO_CLO", "MO_EST"}},
        {"Borracha:", {"D_DE", "D_BO"}},
        {"Veículo:", {"P_CA"}},
        {"Posição:", {"P_PO"}},
        {"Data:", {"P_DC"}},
        {"Km:", {"P_KM"}},
        {"Rodagem:", {"P_RO"}},
        {"Troca:", {"P_KT"}},
    };
    // The counter served the range rows above and starts again for the panel's own grid.
    row = 0;
    for (const auto& [label, fields] : rows) {
        details->addWidget(new QLabel(QString::fromUtf8(label), mostrar), row, 0);
        int column = 1;
        for (const char* field : fields) {
            QLabel* value = ui::valuePanel(mostrar, field, 0);
            m_details.insert(QLatin1String(field), value);
            details->addWidget(value, row, column++);
        }
        ++row;
    }
    // Under the grid, above the buttons.
    body()->insertWidget(body()->indexOf(DBGrid1) + 1, mostrar);
    mostrar->hide();
    // The connection is to the selection model the grid has at this moment, so the grid must have
    // its model by now.
    on(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, [this] { showDetails(); });
}

std::array<TTextEdit*, 10> TT_con_pneu::ranges() const
{
    return {pne1, pne2, mar1, mar2, med1, med2, mod1, mod2, bor1, bor2};
}

// The query comes last, after condition, range fields and boxes are set, because selectRows reads
// all of them. Listing earlier would use the filters left from the previous opening.
void TT_con_pneu::FormActivate()
{
    const QString letter = origem_consulta;
    cond->setEnabled(freeChoice(letter));
    // C lists condition 2 and J condition 1. Neither is a letter of free choice, so the group
    // stays disabled and the user cannot move away from it.
    if (letter == QLatin1String("C"))
        cond->setItemIndex(2);
    else if (letter == QLatin1String("J"))
        cond->setItemIndex(1);
    detalhesClick();
    for (TTextEdit* e : ranges())
        e->clear();

    // All boxes are hidden and unticked first, so when the parameters cannot be read no
    // sub-condition filters the list.
    for (QCheckBox* box : sc) {
        box->hide();
        box->setChecked(false);
    }
    if (const auto p = data::readGeneralParameters(MenuPrinc->db, data::generalParametersCompany)) {
        // Boxes in use start ticked, so under condition 0 the first list holds the tyres whose
        // P_C2 is one of the numbers in use.
        for (int i = 0; i < 6; ++i) {
            const bool inUse = p->subConditionInUse[size_t(i)];
            sc[i]->setVisible(inUse);
            sc[i]->setChecked(inUse);
            sc[i]->setText(p->subConditionCaptions[size_t(i)]);
        }
    }
    cond2->setVisible(cond->itemIndex() == 0);
    DBGrid1TitleClick(0);
}

// Also runs when a range field is left. Hiding the group does not untick its boxes, so going from
// condition 0 to another and back finds the same ticks.
void TT_con_pneu::condClick()
{
    cond2->setVisible(cond->itemIndex() == 0);
    DBGrid1TitleClick(0);
}

void TT_con_pneu::detalhesClick()
{
    mostrar->setVisible(detalhes->isChecked());
    showDetails();
}

// Without a current row the labels are all emptied, so nothing of an earlier tyre remains. The
// labels are filled even while the panel is hidden, which keeps detail() up to date.
void TT_con_pneu::showDetails()
{
    const int row = DBGrid1->currentRow();
    for (auto it = m_details.cbegin(); it != m_details.cend(); ++it) {
        const QString& field = it.key();
        QString text;
        // These three are read through fixed() and formatted as numbers; P_DC is formatted as a
        // date, and the remaining fields are shown as trimmed text.
        if (row >= 0 && (field == QLatin1String("P_KM") || field == QLatin1String("P_RO") ||
                         field == QLatin1String("P_KT")))
            text = text::formatDisplay(DBGrid1->fixed(row, field), kmFormat);
        else if (row >= 0 && field == QLatin1String("P_DC"))
            text = text::formatDate(QDate::fromString(DBGrid1->text(row, field).left(10), Qt::ISODate));
        else if (row >= 0)
            text = DBGrid1->text(row, field).trimmed();
        it.value()->setText(text);
    }
}

// Returns the text as displayed, already formatted. A column without a label gives an empty
// string, since the hash yields a null pointer for an unknown key.
QString TT_con_pneu::detail(const QString& field) const
{
    const QLabel* label = m_details.value(field);
    return label ? label->text() : QString();
}

// The sub-conditions are collected first because they shape both the SQL text and the parameters.
// The joins are inner, so a tyre is listed only when its brand, size, model and rubber type each
// have a row.
ui::RowStatement TT_con_pneu::selectRows(const QStringList& order)
{
    QString sql =
        QStringLiteral("SELECT * FROM PNEPNEU JOIN PNEMARCA ON M_CO = P_MA JOIN PNEMEDID ON ME_COD = P_MED "
                       "JOIN PNEMODEL ON MO_COD = P_MOD JOIN PNETIPO ON D_CO = P_TI "
                       "WHERE P_EM = :emp AND P_CO = :co");
    const int condition = cond->itemIndex();
    QStringList ticked;
    if (condition == 0) {
        // isHidden tells whether the box itself was hidden, not whether it is on screen, so boxes
        // in use count even before the window is shown.
        for (int i = 0; i < 6; ++i) {
            // A hidden box never counts.
            if (!sc[i]->isHidden() && sc[i]->isChecked())
                ticked << QString::number(i + 1);
        }
    }
    // With boxes 1 and 3 ticked this adds " AND (P_C2 = :sc1 OR P_C2 = :sc3)". The parentheses
    // keep the OR from escaping the company and condition filters. With none ticked there is no
    // filter on P_C2.
    if (!ticked.isEmpty()) {
        QStringList any;
        for (const QString& n : ticked)
            any << QStringLiteral("P_C2 = :sc") + n;
        sql += QStringLiteral(" AND (") + any.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    const std::vector<registers::RangeFields> codeRanges = {{mar1, mar2, "P_MA"},
                                                            {med1, med2, "P_MED"},
                                                            {mod1, mod2, "P_MOD"},
                                                            {bor1, bor2, "P_TI"},
                                                            {pne1, pne2, "P_NF"}};
    ui::RowStatement rows(sql, order);
    // A negative item index is sent as condition 0.
    rows.bind(QStringLiteral("emp"), codigo_empresa.str())
        .bind(QStringLiteral("co"), QString::number(std::max(condition, 0)));
    // Runs over the same list that produced the markers, so each :scN in the text gets its value
    // and no other is bound.
    for (const QString& n : ticked)
        rows.bind(QStringLiteral("sc") + n, n);
    registers::addRanges(rows, codeRanges);
    return rows;
}
