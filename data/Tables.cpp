#include "data/Schema.h"

namespace data {

using db::ColumnType;

namespace {

constexpr ColumnType Char = ColumnType::Char;
constexpr ColumnType Integer = ColumnType::Integer;
constexpr ColumnType Decimal = ColumnType::Decimal;
constexpr ColumnType Date = ColumnType::Date;
constexpr ColumnType Blob = ColumnType::Blob;

} // namespace

// Column order is binding for the tables whose rows the program inserts by
// position (tyres, movements, registers): keep it as it stands.
const std::vector<Table>& tables()
{
    static const std::vector<Table> all = {
        // General parameters; only the row of company "001" drives the program.
        {"PNEPARAM",
         {{"P_EMP", Char, 3},
          {"P_KM", Date},
          {"P_CON1", Char, 1},
          {"P_CON2", Char, 1},
          {"P_CON3", Char, 1},
          {"P_CON4", Char, 1},
          {"P_CON5", Char, 1},
          {"P_CON6", Char, 1},
          {"P_SCO1", Char, 10},
          {"P_SCO2", Char, 10},
          {"P_SCO3", Char, 10},
          {"P_SCO4", Char, 10},
          {"P_SCO5", Char, 10},
          {"P_SCO6", Char, 10},
          {"P_TRO_HOD", Char, 1},
          {"P_FID", Char, 1},
          {"P_AUT", Char, 1}},
         {"P_EMP"},
         {}},

        // Tyre brands. The register fills only the code and M_FA and writes
        // fixed values into the other columns; the reports print M_DE.
        {"PNEMARCA",
         {{"M_CO", Char, 3},
          {"M_DE", Char, 30},
          {"M_OBS", Char, 30},
          {"M_GRU", Char, 3},
          {"M_FA", Char, 20},
          {"M_TIP", Char, 1}},
         {"M_CO"},
         {}},

        // Tyre sizes.
        {"PNEMEDID", {{"ME_COD", Char, 2}, {"ME_DES", Char, 20}}, {"ME_COD"}, {}},

        // Tyre models: description, ply rating and structure (diagonal or radial).
        {"PNEMODEL",
         {{"MO_COD", Char, 2}, {"MO_DES", Char, 20}, {"MO_CLO", Char, 3}, {"MO_EST", Char, 1}},
         {"MO_COD"},
         {}},

        // Tread rubber types: design and rubber.
        {"PNETIPO", {{"D_CO", Char, 2}, {"D_DE", Char, 30}, {"D_BO", Char, 20}}, {"D_CO"}, {}},

        // Wheel positions; P_ATU says whether tyres there run the vehicle's kilometres.
        {"PNEPOSIC", {{"P_POS", Char, 3}, {"P_DES", Char, 20}, {"P_ATU", Char, 1}}, {"P_POS"}, {}},

        // Swap reasons: where the removed tyre goes and which counters a fitting zeroes.
        {"PNETROCA",
         {{"T_CO", Char, 3},
          {"T_DE", Char, 30},
          {"T_DT", Char, 1},
          {"T_ZQ", Char, 1},
          {"T_ZR", Char, 1},
          {"T_SC", Char, 1}},
         {"T_CO"},
         {}},

        // Wheel positions of each chassis model.
        {"PNEASSOC", {{"A_CHA", Char, 3}, {"A_POS", Char, 3}}, {"A_CHA", "A_POS"}, {}},

        // Tyre sizes of each chassis model.
        {"PNEASSMA", {{"A_CHA", Char, 3}, {"A_MAR", Char, 2}}, {"A_CHA", "A_MAR"}, {}},

        // The tyre register: one row per tyre of every company, keyed by its
        // fire number alone.
        {"PNEPNEU",
         {{"P_EM", Char, 3},   {"P_NF", Char, 7},    {"P_MA", Char, 3},  {"P_TI", Char, 2},
          {"P_FO", Char, 6},   {"P_DA", Date},       {"P_NO", Char, 10}, {"P_VA", Decimal},
          {"P_CP", Char, 1},   {"P_CO", Char, 1},    {"P_CA", Char, 8},  {"P_PO", Char, 3},
          {"P_SC", Char, 1},   {"P_KM", Decimal},    {"P_RO", Decimal},  {"P_KT", Decimal},
          {"P_SE", Char, 20},  {"P_NR", Integer},    {"P_NC", Integer},  {"P_NT", Integer},
          {"P_DC", Date},      {"P_DF", Date},       {"P_VF", Decimal},  {"P_LA", Char, 40},
          {"P_DOC", Char, 10}, {"P_ENV", Date},      {"P_REF", Char, 6}, {"P_C2", Char, 1},
          {"P_DE", Date},      {"P_RECAP", Char, 6}, {"P_MED", Char, 2}, {"P_MOD", Char, 2},
          {"P_DOT", Char, 20}},
         {"P_NF"},
         {{"PNEPNEU_EM_CO", {"P_EM", "P_CO", "P_CA", "P_PO"}},
          {"PNEPNEU_CO_CA", {"P_CO", "P_CA", "P_PO"}},
          {"PNEPNEU_CA_PO", {"P_CA", "P_PO"}},
          {"PNEPNEU_DA", {"P_DA"}},
          {"PNEPNEU_07", {"P_FO", "P_NO"}}},
         false,
         // The integration rewrites the kilometres of every mounted tyre each
         // day; with room on its page a row's new version stays there and
         // the indexes are not touched (PostgreSQL).
         70},

        // Swap movements: one row per tyre removed from ("R") or fitted to ("C")
        // a wheel position.
        {"PNEMOVTR",
         {{"MT_EMP", Char, 3},
          {"MT_DAT", Date},
          {"MT_DOC", Char, 10},
          {"MT_MOV", Char, 1},
          {"MT_CAR", Char, 8},
          {"MT_PNE", Char, 7},
          {"MT_POS", Char, 3},
          {"MT_KM1", Decimal},
          {"MT_RO1", Decimal},
          {"MT_TR1", Decimal},
          {"MT_CH1", Decimal},
          {"MT_TIP", Char, 1},
          {"MT_MOT", Char, 3},
          {"MT_CAU", Char, 20},
          {"MT_EXE", Char, 6},
          {"MT_SEQ", Integer},
          {"MT_HOD", Decimal},
          {"MT_INT", Integer}},
         {},
         {{"PNEMOVTR_DOC", {"MT_EMP", "MT_DAT", "MT_DOC"}},
          {"PNEMOVTR_EMP_PNE", {"MT_EMP", "MT_PNE", "MT_INT"}},
          {"PNEMOVTR_PNE", {"MT_PNE", "MT_DAT"}},
          {"PNEMOVTR_CAR", {"MT_CAR", "MT_DAT"}},
          {"PNEMOVTR_07", {"MT_SEQ"}},
          {"PNEMOVTR_08", {"MT_INT"}},
          // The swap movement report reads each of its orders through one of these.
          {"PNEMOVTR_EMP_DAT", {"MT_EMP", "MT_DAT", "MT_DOC", "MT_INT", "MT_PNE", "MT_MOV"}},
          {"PNEMOVTR_EMP_CAR", {"MT_EMP", "MT_CAR", "MT_DAT", "MT_DOC", "MT_INT", "MT_PNE", "MT_MOV"}},
          {"PNEMOVTR_EMP_MOT", {"MT_EMP", "MT_MOT", "MT_DAT", "MT_DOC", "MT_INT", "MT_PNE", "MT_MOV"}},
          // The swap movement query lists a company's rows in the order of any
          // of its columns; these give it the first and the last rows of the
          // orders the ones above do not, without sorting them all.
          {"PNEMOVTR_EMP_NDOC", {"MT_EMP", "MT_DOC"}},
          {"PNEMOVTR_EMP_POS", {"MT_EMP", "MT_POS", "MT_PNE"}},
          {"PNEMOVTR_EMP_KM1", {"MT_EMP", "MT_KM1", "MT_PNE"}},
          {"PNEMOVTR_EMP_RO1", {"MT_EMP", "MT_RO1", "MT_PNE"}},
          {"PNEMOVTR_EMP_TR1", {"MT_EMP", "MT_TR1", "MT_PNE"}}}},

        // Swap requests written by the tyre-shop application; status "0" pending, "1" done.
        {"PNEMOVBORRACHARIA",
         {{"B_EMP", Char, 3, true},
          {"B_STA", Char, 1, true},
          {"B_DAT", Date, 0, true},
          {"B_HOR", Char, 8, true},
          {"B_ACAO", Char, 1, true},
          {"B_CAR1", Char, 8},
          {"B_PN_R", Char, 7},
          {"B_POS1", Char, 3},
          {"B_CAR2", Char, 8},
          {"B_PN_C", Char, 7},
          {"B_POS2", Char, 3},
          {"B_MOTI", Char, 3},
          {"B_EXE", Char, 6}},
         {"B_EMP", "B_STA", "B_DAT", "B_HOR", "B_ACAO"},
         {{"PNEMOVBORRACHARIA_DAT", {"B_EMP", "B_DAT", "B_HOR"}}}},

        // Dispatches to the retreader: one row per tyre of a dispatch document.
        {"PNESAIDA",
         {{"S_EMP", Char, 3},
          {"S_DAT", Date},
          {"S_DOC", Char, 10},
          {"S_FOR", Char, 6},
          {"S_PNE", Char, 7},
          {"S_KM", Decimal},
          {"S_RO", Decimal},
          {"S_VAL", Decimal},
          {"S_TIP", Char, 1}},
         {"S_EMP", "S_DAT", "S_DOC", "S_PNE"},
         {{"PNESAIDA_02", {"S_EMP", "S_PNE", "S_DAT"}},
          {"PNESAIDA_PNE", {"S_PNE"}},
          // A tyre's dispatches in their order: the return proposes the last one's retreader.
          {"PNESAIDA_EMP_PNE", {"S_EMP", "S_PNE", "S_DAT", "S_DOC"}}}},

        // Returns from the retreader that include a retread, accepted or refused.
        {"PNEMOVRE",
         {{"MR_EMP", Char, 3},
          {"MR_DAT", Date},
          {"MR_PNE", Char, 7},
          {"MR_REC", Char, 6},
          {"MR_TIP", Char, 2},
          {"MR_VAL", Decimal},
          {"MR_KM", Decimal},
          {"MR_RO", Decimal},
          {"MR_TR", Decimal},
          {"MR_DOC", Char, 10},
          {"MR_TREF", Integer},
          {"MR_RECU", Char, 1},
          {"MR_MOTI", Char, 40},
          {"MR_DEST", Char, 1},
          {"MR_GAR", Char, 1}},
         {"MR_EMP", "MR_DAT", "MR_DOC", "MR_PNE"},
         {{"PNEMOVRE_EMP_PNE", {"MR_EMP", "MR_PNE", "MR_DAT"}}, {"PNEMOVRE_PNE", {"MR_PNE", "MR_DAT"}}}},

        // Returns from the retreader that include a repair, accepted or refused.
        {"PNEMOVCO",
         {{"MC_EMP", Char, 3},
          {"MC_DAT", Date},
          {"MC_DOC", Char, 10},
          {"MC_PNE", Char, 7},
          {"MC_REC", Char, 6},
          {"MC_VAL", Decimal},
          {"MC_KM", Decimal},
          {"MC_RO", Decimal},
          {"MC_TR", Decimal},
          {"MC_RECU", Char, 1},
          {"MC_MOTI", Char, 40},
          {"MC_DEST", Char, 1},
          {"MC_GAR", Char, 1},
          {"MC_DES", Char, 15}},
         {"MC_EMP", "MC_DAT", "MC_DOC", "MC_PNE"},
         {{"PNEMOVCO_EMP_PNE", {"MC_EMP", "MC_PNE", "MC_DAT"}}, {"PNEMOVCO_PNE", {"MC_PNE", "MC_DAT"}}}},

        // Log of the daily kilometre integration: what each fuelling row credited,
        // or one marker row for a date without kilometres. A vehicle may fuel
        // twice a day, hence the surrogate key. P_CARRETA is the trailer the
        // kilometres went to as well (blank for none), so the audit knows who
        // towed it each day; NULL on rows logged before it was kept.
        {"PNEINTEG",
         {{"P_EMP", Char, 3},
          {"P_DAT", Date},
          {"P_CAR", Char, 8},
          {"P_KM", Decimal},
          {"I_SEQ", Integer},
          {"P_CARRETA", Char, 8}},
         {"I_SEQ"},
         {{"PNEINTEG_DAT", {"P_DAT", "P_CAR"}}, {"PNEINTEG_CARRETA", {"P_CARRETA", "P_DAT", "P_CAR"}}}},

        // Stock requisitions, numbered by the user per company and date.
        {"PNEREQUI",
         {{"R_EMP", Char, 3},
          {"R_DAT", Date},
          {"R_PNE", Char, 7},
          {"R_TIP", Char, 1},
          {"R_CAR", Char, 8},
          {"R_SOL", Char, 6},
          {"R_NUM", Integer}},
         {"R_EMP", "R_DAT", "R_NUM"},
         {{"PNEREQUI_PNE", {"R_PNE"}}}},

        // Tread-depth readings: one per company, date, vehicle and tyre.
        {"PNESULCO",
         {{"S_EMP", Char, 3, true},
          {"S_DAT", Date, 0, true},
          {"S_CAR", Char, 8, true},
          {"S_PNE", Char, 7, true},
          {"S_POS", Char, 3, true},
          {"S_SUL_I", Decimal},
          {"S_SUL_C", Decimal},
          {"S_SUL_E", Decimal},
          {"S_EXE", Char, 6, true},
          {"S_KM", Decimal}},
         {"S_EMP", "S_DAT", "S_CAR", "S_PNE"},
         {{"PNESULCO_EMP_PNE", {"S_EMP", "S_PNE", "S_DAT"}}, {"PNESULCO_PNE", {"S_PNE"}}}},

        // Work table of the tread-depth pairing; holds the latest run only.
        {"PNETEMPO",
         {{"T_EMP", Char, 3, true},
          {"T_VID", Integer, 0, true},
          {"T_MOD", Char, 3, true},
          {"T_PNE", Char, 7, true},
          {"T_CAR", Char, 8},
          {"T_POS", Char, 3},
          {"T_MED_I", Decimal},
          {"T_MED_C", Decimal},
          {"T_MED_E", Decimal},
          {"T_MEDIA", Decimal},
          {"T_ULT_L", Date}},
         {"T_EMP", "T_VID", "T_MOD", "T_PNE"},
         {}},

        // --- Tables of the sibling modules, as far as this program uses them ---

        // Companies (accounting).
        {"CTBEMPR2", {{"E_CO", Char, 3}, {"E_NO", Char, 60}}, {"E_CO"}, {}, true},

        // Per-company accounting parameters: the supplier-code format.
        {"CTBPARA2", {{"C_COD", Char, 3}, {"MASK_FOR", Char, 20}, {"CONJ1", Char, 1}}, {"C_COD"}, {}, true},

        // Fleet parameters: whether a trailer runs its tractor's kilometres.
        {"MANPARAM",
         {{"P_EMP", Char, 3},
          {"P_COMBOIO", Char, 1},
          {"P_CRITICA1", Decimal},
          {"P_CRITICA2", Decimal},
          {"P_CRITICA3", Decimal}},
         {"P_EMP"},
         {},
         true},

        // Vehicles of the fleet, trailers included; C_CARRETA names the trailer a vehicle tows.
        {"MANCARRO",
         {{"C_EMP", Char, 3},
          {"C_COD", Char, 8},
          {"C_PLA", Char, 8},
          {"C_CNU", Char, 20},
          {"C_CFA", Char, 4},
          {"C_CMO", Char, 4},
          {"C_CON", Char, 1},
          {"C_CMA", Char, 3},
          {"C_AMA", Char, 3},
          {"C_TFO", Integer},
          {"C_KM", Decimal},
          {"C_CARRETA", Char, 8}},
         {"C_COD"},
         {{"MANCARRO_EMP", {"C_EMP", "C_CON", "C_COD"}}},
         true},

        // Chassis models; the program reads those of company "001".
        {"MANCHASS",
         {{"C_EM", Char, 3}, {"C_CO", Char, 3}, {"C_MA", Char, 20}, {"C_MO", Char, 20}, {"C_NP", Integer}},
         {"C_EM", "C_CO"},
         {{"MANCHASS_CO", {"C_CO"}}},
         true},

        // Vehicle bodies.
        {"MANCARCE", {{"A_CO", Char, 3}, {"A_MA", Char, 20}, {"A_MO", Char, 20}}, {"A_CO"}, {}, true},

        // Fuelling records: the kilometres and the end hodometer of a vehicle's day.
        {"MANABAST",
         {{"A_EMP", Char, 3}, {"A_CAR", Char, 8}, {"A_DAT", Date}, {"A_HKM", Decimal}, {"A_HFI", Decimal}},
         {},
         {{"MANABAST_CAR", {"A_CAR", "A_DAT"}}, {"MANABAST_DAT", {"A_DAT"}}},
         true},

        // Batteries of the fleet; their kilometres follow the integration when the option says so.
        {"MANBATER",
         {{"B_CO", Integer}, {"B_CA", Char, 8}, {"B_KM", Decimal}, {"B_KT", Decimal}},
         {},
         {{"MANBATER_CA", {"B_CA", "B_CO"}}},
         true},

        // Suppliers of the stock module; the retreaders are among them.
        {"ESTFORNE",
         {{"F_CO", Char, 6},
          {"F_NO", Char, 40},
          {"F_FA", Char, 30},
          {"F_SI", Char, 1},
          {"F_TE", Char, 15},
          {"F_CT", Char, 30},
          {"F_OBS1", Char, 60},
          {"F_OBS2", Char, 60},
          {"F_EMAIL", Char, 60}},
         {"F_CO"},
         {{"ESTFORNE_NO", {"F_NO"}}},
         true},

        // Stock assemblies; only the item count added by the upgrade script.
        {"ESTMONTA", {{"M_COD", Char, 10}, {"M_TOT_ITENS", Integer}}, {"M_COD"}, {}, true},

        // Employees (payroll): status and job code.
        {"FREFUNCI",
         {{"F_EMP", Char, 3},
          {"F_COD", Char, 6},
          {"F_NOM", Char, 40},
          {"F_APE", Char, 20},
          {"F_CON", Char, 2},
          {"F_FUN", Char, 4}},
         {"F_EMP", "F_COD"},
         {{"FREFUNCI_COD", {"F_COD"}}},
         true},

        // Employee statuses; C_AT 0 is active.
        {"FOLCONDI", {{"C_CO", Char, 2}, {"C_AT", Integer}}, {"C_CO"}, {}, true},

        // Jobs; job group 4 is maintenance.
        {"FOLFUNCA", {{"F_CO", Char, 4}, {"F_DE", Char, 30}, {"F_GR", Integer}}, {"F_CO"}, {}, true},

        // Users shared by the modules: password as stored by them, release flag, rights string.
        {"USUARIOS",
         {{"U_COD", Char, 10},
          {"U_NOM", Char, 40},
          {"U_SEN", Char, 10},
          {"U_LIB", Char, 1},
          {"U_SI4", Char, 200}},
         {"U_COD"},
         {},
         true},

        // Company logos, JPEG images.
        {"LOGOMAR", {{"L_COD", Char, 3}, {"L_IMA", Blob}}, {"L_COD"}, {}, true},

        // Route records of a vehicle and day: line, driver, start and end time.
        {"RECTROCA",
         {{"T_CAR", Char, 8},
          {"T_DAT", Date},
          {"T_LIN", Char, 6},
          {"T_MOT", Char, 6},
          {"T_HIN", Char, 5},
          {"T_HFI", Char, 5}},
         {},
         {{"RECTROCA_CAR", {"T_CAR", "T_DAT", "T_HIN"}}},
         true},
    };
    return all;
}

} // namespace data
