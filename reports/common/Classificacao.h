#pragma once

namespace reports {

// The classifications the statistics group tyres by, in the order their
// forms show them.
enum class Classificacao
{
    Marca,
    Medida,
    Modelo,
    Tipo
};

} // namespace reports
