#include "data/Schema.h"

namespace data {

using db::ColumnType;

const std::vector<Table>& tables()
{
    static const std::vector<Table> all = {
        {"PNEMARCA",
         {{"M_COD", ColumnType::Char, 3}, {"M_DES", ColumnType::Char, 30}},
         {"M_COD"},
         {}},
    };
    return all;
}

} // namespace data
