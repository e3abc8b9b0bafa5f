/*
 * Reads tyres and their retreads for a kilometre report grouped by up to four classifications, and
 * formats its footer figures. estKm2Query sorts the tyres by the checked levels; the row functions
 * read its result by position, so its select list and QueryColumn must change together.
 * estKm2Retreads loads the retreads separately, and estKm2Lives matches them to a tyre by fire
 * number in memory.
 */
#include "reports/aninhada/EstatisticaKm.h"

#include "app/Generic.h"
#include "platform/bands/RowSource.h"

namespace reports {

namespace {

// This table and classColumns are both indexed by the numeric value of Classificacao, so the rows
// of both must keep the order of that enum.
const EstatisticaKmColumn classifications[classificationCount] = {
    {"Marca", "MARCA", "P_MA", "DES_MA", nullptr},
    {"Medida", "MEDIDA", "P_MED", "DES_ME", nullptr},
    {"Modelo", "MODELO", "P_MOD", "DES_MO", "CLO_MO"},
    {"Tipo/Desenho", "TIPO/DESENHO", "P_TI", "DES_TI", "BO_TI"},
};

// The columns of estKm2Query, in the order it selects them: its rows are read
// by place, not by a name looked up per row.
enum QueryColumn
{
    NF,
    CO,
    C2,
    DF,
    MA,
    MED,
    MOD,
    TI,
    CA,
    RO,
    DES_MA,
    DES_ME,
    DES_MO,
    CLO_MO,
    DES_TI,
    BO_TI,
    None = -1
};

// Where estKm2Query has each classification's code, description and detail.
struct ClassColumns
{
    int code;
    int name;
    int detail;
};
constexpr ClassColumns classColumns[classificationCount] = {
    {MA, DES_MA, None}, {MED, DES_ME, None}, {MOD, DES_MO, CLO_MO}, {TI, DES_TI, BO_TI}};

} // namespace

const EstatisticaKmColumn& classificationOf(Classificacao classification)
{
    return classifications[int(classification)];
}

std::vector<int> EstKm2Parameters::levels() const
{
    // These are box positions, not classifications: boxes 0 and 2 checked give 0 and 2, and the
    // caller looks up order[0] and order[2].
    std::vector<int> positions;
    for (int k = 0; k < classificationCount; ++k) {
        if (checked[size_t(k)])
            positions.push_back(k);
    }
    return positions;
}

EstKm2Tyre EstKm2Tyre::from(const bands::Row& row)
{
    EstKm2Tyre t;
    t.tyre.number = row.text(NF);
    t.tyre.condition = row.text(CO);
    t.tyre.subCondition = row.text(C2);
    t.tyre.endDate = row.date(DF);
    t.tyre.brand = row.text(MA);
    t.tyre.size = row.text(MED);
    t.tyre.model = row.text(MOD);
    t.tyre.type = row.text(TI);
    t.tyre.vehicle = row.text(CA);
    t.lifeKm = row.fixed(RO);
    return t;
}

QString classCode(const bands::Row& row, Classificacao classification)
{
    return row.text(classColumns[int(classification)].code);
}

void appendClassCode(QString& key, const bands::Row& row, Classificacao classification)
{
    // A separate variable, so that it outlives the view while the text is appended. No separator
    // is added between codes.
    QString keep;
    key += row.textView(classColumns[int(classification)].code, keep);
}

QString classDescription(const bands::Row& row, Classificacao classification)
{
    const ClassColumns& c = classColumns[int(classification)];
    QString description = row.text(c.name);
    if (c.detail != None)
        description += QStringLiteral(" - ") + row.text(c.detail);
    return description;
}

EstatisticaKmFooter footerFigures(const LifeSums& sums)
{
    EstatisticaKmFooter f;
    for (size_t life = 0; life < sums.km.size(); ++life) {
        // A life with no kilometres or no count keeps its blank text, which also rules out a
        // division by zero.
        if (sums.km[life].scaled() > 0 && sums.count[life] > 0)
            f.lives[life] = Alinha_Milhar1(0, sums.km[life].toDouble() / sums.count[life]);
    }
    const int counted = sums.counted();
    const db::Fixed km = sums.totalKm();
    f.count = QString::number(counted);
    if (km.scaled() > 0 && counted > 0)
        f.average = Alinha_Milhar1(0, km.toDouble() / counted);
    // With 17 lives counted, 10 of them first lives, 7 are later ones and the index is 7 / 10 =
    // 0.7.
    const int later = counted - sums.count[0];
    if (sums.count[0] >= 1 && later >= 1)
        f.index = Alinha_Milhar1(0, double(later) / sums.count[0]);
    // Dividing the raw scaled numbers gives the true ratio only because both have the same scale,
    // which cancels out.
    if (sums.value.scaled() > 0 && km.scaled() > 0)
        f.costPerKm = Alinha_Milhar4(0, double(sums.value.scaled()) / double(km.scaled()));
    return f;
}

std::unique_ptr<db::Query> estKm2Query(db::Database& db, const EstKm2Parameters& p)
{
    const Clause range = p.filters.rangeClause(TyreRange::FireNumber);
    QString order = QStringLiteral("P_EM");
    // With Marca and Modelo checked in the default order, the sort is P_EM, P_MA, P_MOD, P_NF, so
    // the tyres of one group come one after another.
    for (int k : p.levels())
        order += QStringLiteral(", ") + QLatin1String(classificationOf(p.order[size_t(k)]).column);
    // The left joins keep tyres whose code has no master record. Both texts go into a single arg
    // call, so a percent sign inside the range clause is not taken for a place marker.
    auto q = std::make_unique<db::Query>(
        db,
        QStringLiteral("SELECT P_NF, P_CO, P_C2, P_DF, P_MA, P_MED, P_MOD, P_TI, P_CA, P_RO, "
                       "MA.M_FA AS DES_MA, ME.ME_DES AS DES_ME, MO.MO_DES AS DES_MO, MO.MO_CLO AS CLO_MO, "
                       "TI.D_DE AS DES_TI, TI.D_BO AS BO_TI FROM PNEPNEU "
                       "LEFT JOIN PNEMARCA MA ON MA.M_CO = P_MA "
                       "LEFT JOIN PNEMEDID ME ON ME.ME_COD = P_MED "
                       "LEFT JOIN PNEMODEL MO ON MO.MO_COD = P_MOD "
                       "LEFT JOIN PNETIPO TI ON TI.D_CO = P_TI "
                       "WHERE P_EM = :emp%1 ORDER BY %2, P_NF")
            .arg(range.sql, order));
    q->bind(QStringLiteral("emp"), p.company);
    range.bindTo(*q);
    return q;
}

data::LifeLoader::RowsByTyre estKm2Retreads(db::Database& db, const EstKm2Parameters& p)
{
    data::LifeScope scope{p.company, {}, {}};
    // An empty limit is left unset in the scope instead of being passed on as an empty fire
    // number.
    if (!p.filters.number.from.isEmpty())
        scope.from = p.filters.number.from;
    if (!p.filters.number.to.isEmpty())
        scope.to = p.filters.number.to;
    return data::LifeLoader(db).retreads(scope);
}

data::LifeTable estKm2Lives(const data::LifeLoader::RowsByTyre& retreads, const EstKm2Tyre& tyre)
{
    // Static, so the conditional below can refer to either list without copying. A tyre without
    // retreads still gets its lives laid out, from an empty list.
    static const std::vector<data::ReturnRow> none;
    const auto found = retreads.constFind(tyre.tyre.number);
    return data::layOutLives(found == retreads.constEnd() ? none : *found, QStringLiteral("T"),
                             tyre.tyre.condition, tyre.lifeKm);
}

} // namespace reports
