#pragma once

#include "data/Posting.h"
#include "platform/db/Fixed.h"
#include "reports/common/Classificacao.h"
#include "reports/common/TyreFilters.h"

#include <QDate>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace reports {

// The tread-depth pairing: the mounted tyres grouped by their finished lives
// and a classification, each group by the average depth of the last reading.
struct EmparelhamentoParameters
{
    QString company; // codigo_empresa at the click: the readings, lives and rows are its own
    Classificacao classificacao = Classificacao::Marca;
    CodeRange number;        // p_ini, p_fin
    CodeRange classRange;    // m1, m2, on the classification's column
    bool readingOnly = true; // leitura: leave out tyres without a reading
};

// One line of the pairing, as the work table and the tyre register give it.
struct EmparelhamentoRow
{
    int lives = 0;        // T_VID: finished lives, 0 on the first life
    QString classKey;     // T_MOD
    QString classCaption; // the class's description in its register; empty parts when missing
    QString number;       // T_PNE
    QString brand;        // M_FA of the tyre's brand
    QString vehicle;      // T_CAR
    QString position;     // T_POS
    db::Fixed inner;      // T_MED_I
    db::Fixed centre;     // T_MED_C
    db::Fixed outer;      // T_MED_E
    db::Fixed average;    // T_MEDIA
    QDate lastReading;    // T_ULT_L; invalid without a reading
    db::Fixed totalKm;    // P_KM
    bool operator==(const EmparelhamentoRow&) const = default;
};

// "1ª Vida" for a tyre on its first life, "1ª Recape" to "6ª Recape" after.
QString emparelhamentoLifeCaption(int lives);
// The layout's subtitle for the classification.
QString emparelhamentoTitle(Classificacao classificacao);
// The average of the three depths with three decimals, 0 unless their sum is
// above 0.
db::Fixed emparelhamentoAverage(db::Fixed inner, db::Fixed centre, db::Fixed outer);

// The rebuild's read of what it wrote, bound and not executed: the company's
// rows of PNETEMPO with their tyre, brand and class, as the layout lists them.
std::unique_ptr<db::Query> emparelhamentoWrittenQuery(db::Database& db, const EmparelhamentoParameters& parameters);

// Refills the company's rows of PNETEMPO from its mounted tyres and reads them
// back as the layout lists them, all in one transaction under a lock per
// company: two runs of one company follow each other, runs of two companies
// leave each other's rows alone, and what a run lists is what it wrote.
class EmparelhamentoRebuild : public data::Posting
{
public:
    // After each tyre: how many are done of how many selected.
    using Progress = std::function<void(int done, int total)>;

    explicit EmparelhamentoRebuild(db::Database& db, Progress progress = {});

    std::vector<EmparelhamentoRow> run(const EmparelhamentoParameters& parameters);

    // Rows written by one INSERT.
    static constexpr int rowsPerInsert = 50;

private:
    struct Entry; // a row of PNETEMPO to write
    void insert(const QString& company, const std::vector<Entry>& entries);
    db::Query& insertStatement(int rows);
    // The bound name of a column of insertColumns in the i-th row of an INSERT.
    static const QString& bindName(size_t column, int row);

    std::map<int, db::Query*> m_inserts; // the INSERT of each number of rows

    Progress m_progress;
};

} // namespace reports
