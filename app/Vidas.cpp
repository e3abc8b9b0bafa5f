#include "app/Vidas.h"

#include "app/Pneus.h"

namespace {

constexpr int slotCount = 6;

// The retread data of counted row c sits in slot c until the shift moves it to
// slot c + 1; the km of row c (what the tyre ran before that retread) stays in
// slot c, and slot c + 1 takes the current km.
struct Table
{
    Slots<QString>& data;
    Slots<QString>& documento;
    Slots<QString>& reformador;
    Slots<db::Fixed>& valor;
    Slots<QString>* tipo;
    Slots<db::Fixed>& rodagem;
    Slots<QString>& encerrada;

    void clear()
    {
        for (int k = 1; k <= slotCount; ++k) {
            data[k].clear();
            documento[k].clear();
            reformador[k].clear();
            valor[k] = db::Fixed();
            if (tipo)
                (*tipo)[k].clear();
            rodagem[k] = db::Fixed();
            encerrada[k] = QStringLiteral("N");
        }
    }

    void finish(int counted, const QString& condicao, db::Fixed km)
    {
        if (counted + 1 <= slotCount) {
            rodagem[counted + 1] = km;
            if (condicao == QLatin1String("3") || condicao == QLatin1String("4"))
                encerrada[counted + 1] = QStringLiteral("S");
        }
        for (int k = slotCount - 1; k >= 1; --k) {
            data[k + 1] = data[k];
            documento[k + 1] = documento[k];
            reformador[k + 1] = reformador[k];
            valor[k + 1] = valor[k];
            if (tipo)
                (*tipo)[k + 1] = (*tipo)[k];
        }
        data[1].clear();
        documento[1].clear();
        reformador[1].clear();
        valor[1] = db::Fixed();
        if (tipo)
            (*tipo)[1].clear();
    }
};

QString dayText(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

void Carrega_Vidas(db::Database& db, const QString& fogo, const QString& modo, const QString& condicao,
                   db::Fixed km)
{
    Table t{vida_data, vida_documento, vida_reformador, vida_valor, &vida_tipo, vida_rodagem, vida_encerrada};
    t.clear();
    db::Query q(db, QStringLiteral("SELECT MR_DAT, MR_DOC, MR_REC, MR_RO, MR_VAL, MR_TIP, MR_GAR FROM PNEMOVRE "
                                   "WHERE MR_EMP = :emp AND MR_PNE = :pne AND MR_RECU = 'N' "
                                   "ORDER BY MR_EMP, MR_PNE, MR_DAT, MR_DOC"));
    q.bind(QStringLiteral("emp"), codigo_empresa.str()).bind(QStringLiteral("pne"), fogo).exec();
    QString wanted;
    if (modo == QLatin1String("G") || modo == QLatin1String("S"))
        wanted = modo;
    else if (modo != QLatin1String("T"))
        wanted = QStringLiteral("N");
    int c = 0;
    while (c < slotCount && q.next()) {
        if (!wanted.isEmpty() && q.trimmed(QStringLiteral("MR_GAR")) != wanted)
            continue;
        ++c;
        vida_data[c] = dayText(q.date(QStringLiteral("MR_DAT")));
        vida_documento[c] = q.trimmed(QStringLiteral("MR_DOC")).left(10);
        vida_reformador[c] = q.trimmed(QStringLiteral("MR_REC")).left(6);
        vida_rodagem[c] = q.fixed(QStringLiteral("MR_RO"));
        vida_valor[c] = q.fixed(QStringLiteral("MR_VAL"));
        vida_tipo[c] = q.trimmed(QStringLiteral("MR_TIP")).left(2);
        vida_encerrada[c] = QStringLiteral("S");
    }
    q.close();
    t.finish(c, condicao, km);
}

void Carrega_Consertos(db::Database& db, const QString& fogo, const QString& condicao, db::Fixed km)
{
    Table t{conserto_data,  conserto_documento, conserto_reformador, conserto_valor, nullptr,
            conserto_rodagem, conserto_encerrado};
    t.clear();
    db::Query q(db, QStringLiteral("SELECT MC_DAT, MC_DOC, MC_REC, MC_RO, MC_VAL FROM PNEMOVCO "
                                   "WHERE MC_EMP = :emp AND MC_PNE = :pne ORDER BY MC_EMP, MC_PNE, MC_DAT, MC_DOC"));
    q.bind(QStringLiteral("emp"), codigo_empresa.str()).bind(QStringLiteral("pne"), fogo).exec();
    int c = 0;
    while (c < slotCount && q.next()) {
        ++c;
        conserto_data[c] = dayText(q.date(QStringLiteral("MC_DAT")));
        conserto_documento[c] = q.trimmed(QStringLiteral("MC_DOC")).left(10);
        conserto_reformador[c] = q.trimmed(QStringLiteral("MC_REC")).left(6);
        conserto_rodagem[c] = q.fixed(QStringLiteral("MC_RO"));
        conserto_valor[c] = q.fixed(QStringLiteral("MC_VAL"));
        conserto_encerrado[c] = QStringLiteral("S");
    }
    q.close();
    t.finish(c, condicao, km);
}
