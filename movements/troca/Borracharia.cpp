/*
 * Reads the tyre shop's swap requests of a day, picks the rows a run covers and carries out one
 * request at a time. The indexes from requestsToRun refer to the list it was given, so that list
 * must keep its order during the run.
 */
#include "movements/troca/Borracharia.h"

namespace movements {

std::vector<ShopRequest> readShopRequests(db::Database& db, const QString& company, const QDate& date)
{
    db::Query q(db, QStringLiteral("SELECT * FROM PNEMOVBORRACHARIA WHERE B_EMP = :emp AND B_DAT = :dat"
                                   " ORDER BY B_EMP, B_DAT, B_HOR, B_ACAO, B_STA"));
    q.bind(QStringLiteral("emp"), company).bind(QStringLiteral("dat"), date).exec();
    std::vector<ShopRequest> requests;
    while (q.next()) {
        // Company and time keep their stored text because execute binds them again to find the
        // row.
        requests.push_back({q.text(QStringLiteral("B_EMP")), q.text(QStringLiteral("B_STA")),
                            q.date(QStringLiteral("B_DAT")), q.text(QStringLiteral("B_HOR")),
                            q.trimmed(QStringLiteral("B_ACAO")), q.trimmed(QStringLiteral("B_CAR1")),
                            q.trimmed(QStringLiteral("B_PN_R")), q.trimmed(QStringLiteral("B_POS1")),
                            q.trimmed(QStringLiteral("B_CAR2")), q.trimmed(QStringLiteral("B_PN_C")),
                            q.trimmed(QStringLiteral("B_POS2")), q.trimmed(QStringLiteral("B_MOTI")),
                            q.trimmed(QStringLiteral("B_EXE"))});
    }
    return requests;
}

std::vector<int> requestsToRun(const std::vector<ShopRequest>& requests, ShopScope scope, int selected)
{
    std::vector<int> rows;
    const int count = int(requests.size());
    // All ignores the selection, so -1 is fine there. With statuses 0, 1, 0, 0 and row 1 selected,
    // All gives 0, 2, 3, FromSelected gives 2, 3 and OnlySelected gives nothing.
    if (scope != ShopScope::All && (selected < 0 || selected >= count))
        return rows;
    if (scope == ShopScope::OnlySelected) {
        if (requests[size_t(selected)].pending())
            rows.push_back(selected);
        return rows;
    }
    for (int i = scope == ShopScope::All ? 0 : selected; i < count; ++i) {
        if (requests[size_t(i)].pending())
            rows.push_back(i);
    }
    return rows;
}

qint64 ShopRequestPosting::execute(const SwapDocument& document, const ShopRequest& request)
{
    startAction();
    db::Transaction transaction(m_db);
    const qint64 number = m_posting.write(document);
    db::Query& mark =
        statement(QStringLiteral("UPDATE PNEMOVBORRACHARIA SET B_STA = '1' WHERE B_EMP = :emp AND B_STA = '0'"
                                 " AND B_DAT = :dat AND B_HOR = :hor AND B_ACAO = :acao"));
    mark.bind(QStringLiteral("emp"), request.company)
        .bind(QStringLiteral("dat"), request.date)
        .bind(QStringLiteral("hor"), request.time)
        .bind(QStringLiteral("acao"), request.type);
    // B_STA = '0' in the update is the guard: if another workstation ran the request first, no row
    // matches, the exception comes before the commit and the swap just written is not kept.
    writeExactly(mark, 1,
                 QStringLiteral("Atenção !  Lançamento da Borracharia das %1 já foi executado")
                     .arg(request.time.trimmed()));
    transaction.commit();
    return number;
}

} // namespace movements
