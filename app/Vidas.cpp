/*
 * Keeps one tyre's lives and repairs in two sets of program-wide arrays. A load empties its set,
 * reads the tyre's rows in the current company, lets the data layer lay them out and copies the
 * table slot by slot. The current functions build a table back from the arrays, which hold the
 * tyre loaded last.
 */
#include "app/Vidas.h"

#include "app/Pneus.h"
#include "data/LifeLoader.h"

namespace {

// tipo is null for repairs, which have no type array. Slot 0 stays untouched, and the loop runs to
// the table's size, so a LifeTable may not have more slots than the seven of Slots.
void fill(const data::LifeTable& t, Slots<QString>& data, Slots<QString>& documento,
          Slots<QString>& reformador, Slots<db::Fixed>& valor, Slots<QString>* tipo,
          Slots<db::Fixed>& rodagem, Slots<QString>& encerrada)
{
    for (size_t k = 1; k < t.size(); ++k) {
        data[k] = t[k].date;
        documento[k] = t[k].document;
        reformador[k] = t[k].retreader;
        valor[k] = t[k].value;
        if (tipo)
            (*tipo)[k] = t[k].type;
        rodagem[k] = t[k].km;
        encerrada[k] = t[k].finished;
    }
}

} // namespace

void Carrega_Vidas(db::Database& db, const QString& fogo, const QString& modo, const QString& condicao,
                   db::Fixed km)
{
    // Emptied first: a read that fails leaves no other tyre's lives behind.
    fill({}, vida_data, vida_documento, vida_reformador, vida_valor, &vida_tipo, vida_rodagem,
         vida_encerrada);
    const data::LifeTable t =
        data::layOutLives(data::LifeLoader(db).retreadsOf(codigo_empresa.str(), fogo), modo, condicao, km);
    fill(t, vida_data, vida_documento, vida_reformador, vida_valor, &vida_tipo, vida_rodagem, vida_encerrada);
}

void Carrega_Consertos(db::Database& db, const QString& fogo, const QString& condicao, db::Fixed km)
{
    // Copying a default table is the reset; the arrays of the lives are left as they are.
    fill({}, conserto_data, conserto_documento, conserto_reformador, conserto_valor, nullptr,
         conserto_rodagem, conserto_encerrado);
    const data::LifeTable t =
        data::layOutRepairs(data::LifeLoader(db).repairsOf(codigo_empresa.str(), fogo), condicao, km);
    fill(t, conserto_data, conserto_documento, conserto_reformador, conserto_valor, nullptr, conserto_rodagem,
         conserto_encerrado);
}

data::LifeTable currentLives()
{
    data::LifeTable t;
    for (size_t k = 1; k < t.size(); ++k)
        t.slot(k) = {vida_data[k], vida_documento[k], vida_reformador[k], vida_valor[k],
                vida_tipo[k], vida_rodagem[k],   vida_encerrada[k]};
    return t;
}

data::LifeTable currentRepairs()
{
    data::LifeTable t;
    for (size_t k = 1; k < t.size(); ++k)
        t.slot(k) = {conserto_data[k], conserto_documento[k], conserto_reformador[k], conserto_valor[k],
                QString(),        conserto_rodagem[k],   conserto_encerrado[k]};
    return t;
}
