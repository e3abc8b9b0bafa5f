/*
 * Lists vehicles for the current company, with a company list and four range fields above the
 * grid. Switching the company or leaving a range field sorts by the first column again, and
 * selectRows takes company and ranges as they are at that moment. Activating the form refills the
 * company list and empties the ranges before it lists.
 */
#include "registers/Con_veic.h"

#include "app/Empresas.h"
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "platform/db/Database.h"
#include "registers/Con_pneu.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

// MARCA DA CARROCERIA shows A_MA but is ordered by C_AMA, the vehicle's own column that joins it
// to MANCARCE, so the list follows that code and not the name shown.
TT_con_veic::TT_con_veic(QWidget* owner)
    : registers::Lookup(
          owner,
          {"T_con_veic",
           QStringLiteral("Consulta de Veículos"),
           "MANCARRO",
           "C_COD",
           {{QStringLiteral("ORDEM"), QStringLiteral("C_COD"), {}, {"C_EMP", "C_COD"}},
            {QStringLiteral("PLACA"), QStringLiteral("C_PLA"), {}, {"C_EMP", "C_PLA", "C_COD"}},
            {QStringLiteral("NUMERO DO CHASSI"), QStringLiteral("C_CNU"), {}, {"C_EMP", "C_CNU", "C_COD"}},
            {QStringLiteral("ANO"), QStringLiteral("C_CFA"), {}, {"C_EMP", "C_CFA", "C_COD"}},
            {QStringLiteral("MOD"), QStringLiteral("C_CMO"), {}, {"C_EMP", "C_CMO", "C_COD"}},
            {QStringLiteral("MARCA DA CARROCERIA"), QStringLiteral("A_MA"), {}, {"C_EMP", "C_AMA", "C_COD"}},
            // Left unordered by the system; ordered here by the column, then the
            // key, so both servers list the same.
            {QStringLiteral("MODELO DA CARROCERIA"), QStringLiteral("A_MO"), {}, {"C_EMP", "A_MO", "C_COD"}},
            {QStringLiteral("MARCA DO CHASSI"), QStringLiteral("C_MA"), {}, {"C_EMP", "C_MA", "C_COD"}},
            {QStringLiteral("MODELO DO CHASSI"), QStringLiteral("C_MO"), {}, {"C_EMP", "C_MO", "C_COD"}}},
           {{"B", "T_dig_km", "k_ca", "k_km"},
            {"C", "T_cad_req", "car", "sol"},
            {"D", "T_dig_sulcos", "t_car", "t_pne"}}})
{
    todas_as_empresas = new CompanyList(this);
    body()->insertWidget(0, todas_as_empresas);
    todas_as_empresas->setOnSwitched([this] { run([this] { DBGrid1TitleClick(0); }); });

    auto* filter = new QGroupBox(QStringLiteral(" Filtro "), this);
    auto* grid = new QGridLayout(filter);
    const std::pair<TTextEdit**, const char*> fields[] = {
        {&cha1, "cha1"}, {&cha2, "cha2"}, {&car1, "car1"}, {&car2, "car2"}};
    const char* labels[] = {"Chassi Inicial:", "Chassi Final:", "Carroceria Inicial:", "Carroceria Final:"};
    // Two pairs of label and field fill each row: i = 3 goes to row 1, with its label in column 2
    // and its field in column 3.
    for (int i = 0; i < 4; ++i) {
        auto* e = new TTextEdit(filter);
        e->setObjectName(QLatin1String(fields[i].second));
        e->setMaxLength(3);
        *fields[i].first = e;
        grid->addWidget(new QLabel(QString::fromUtf8(labels[i]), filter), i / 2, 2 * (i % 2));
        grid->addWidget(e, i / 2, 2 * (i % 2) + 1);
        onExit(e, &TT_con_veic::cha1Exit);
    }
    body()->insertWidget(1, filter);
}

void TT_con_veic::FormActivate()
{
    todas_as_empresas->fill();
    // Cleared before the query, so ranges from an earlier opening do not narrow the new list.
    for (TTextEdit* e : {cha1, cha2, car1, car2})
        e->clear();
    DBGrid1TitleClick(0);
}

void TT_con_veic::cha1Exit(QObject*)
{
    DBGrid1TitleClick(0);
}

// The joins are inner, so a vehicle needs a matching row in both MANCARCE and MANCHASS to be
// listed, besides C_CON = 'A'.
ui::RowStatement TT_con_veic::selectRows(const QStringList& order)
{
    // The chassis models are those of company "001", so no vehicle is listed twice.
    QString sql = QStringLiteral("SELECT * FROM MANCARRO JOIN MANCARCE ON A_CO = C_AMA "
                                 "JOIN MANCHASS ON C_CO = C_CMA AND C_EM = '001' "
                                 "WHERE C_EMP = :emp AND C_CON = 'A'");
    // Both ranges test the vehicle's own code columns: "010" in cha1 and "020" in cha2 keep C_CMA
    // from 010 to 020, both included. An empty field leaves its side open.
    const std::vector<registers::RangeFields> codeRanges = {{cha1, cha2, "C_CMA"}, {car1, car2, "C_AMA"}};
    ui::RowStatement rows(sql, order);
    // Binds the current company and not the list's choice, which works because switching in this
    // list changes the current company.
    rows.bind(QStringLiteral("emp"), codigo_empresa.str());
    registers::addRanges(rows, codeRanges);
    return rows;
}
