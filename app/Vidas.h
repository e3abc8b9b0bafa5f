#pragma once

#include "data/LifeLoader.h"
#include "platform/db/Database.h"

#include <QString>
#include <array>

// One tyre's lives side by side (slot 1 the life as a new tyre, slot k + 1 the
// life the k-th counted retread started), and the same for its repairs. Index
// 0 is unused so that the slots read 1 to 6 as everywhere else.
template <class T> using Slots = std::array<T, 7>;

inline Slots<QString> vida_data;
inline Slots<QString> vida_documento;
inline Slots<QString> vida_reformador;
inline Slots<db::Fixed> vida_valor;
inline Slots<QString> vida_tipo;
inline Slots<db::Fixed> vida_rodagem;
inline Slots<QString> vida_encerrada;

inline Slots<QString> conserto_data;
inline Slots<QString> conserto_documento;
inline Slots<QString> conserto_reformador;
inline Slots<db::Fixed> conserto_valor;
inline Slots<db::Fixed> conserto_rodagem;
inline Slots<QString> conserto_encerrado;

// Fills the lives table from the accepted retreads of the tyre in the current
// company. modo: "T" all, "G" under warranty, "S" without warranty, otherwise
// the normal ones. condicao is the tyre's P_CO, km its current life km (P_RO).
// One tyre of data::LifeLoader; reports over many tyres read them all there.
void Carrega_Vidas(db::Database& db, const QString& fogo, const QString& modo, const QString& condicao,
                   db::Fixed km);
// Fills the repair table from every repair of the tyre in the current company.
void Carrega_Consertos(db::Database& db, const QString& fogo, const QString& condicao, db::Fixed km);

// The lives and repair tables as the last Carrega_Vidas / Carrega_Consertos
// left them, for comparing them with data::LifeLoader.
data::LifeTable currentLives();
data::LifeTable currentRepairs();
