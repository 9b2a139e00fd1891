// The directives of this folder with their operand rules and handlers.
#include "directives/directive_rows.h"

#include "directives/directive_handlers.h"

namespace pkt {

namespace {

using enum OperandRule;

// The names stand in ascending character order, = first, and a new row should keep that order.
// Apart from =, which shares its handler with set, each name matches the suffix of its handler, so
// = and set must carry the same operand rule and flag. The flag is true for equ, equr, alias and
// set, whose handlers begin by demanding a label through equate_label; disable has false because
// its symbol comes from the operand. Handlers marked Required, such as those of data and ieee32,
// start scanning an item at once and report an error when no digit is there.
const Directive Rows[] = {
    {"=", Required, true, directive_set},
    {"alias", Required, true, directive_alias},
    {"cnop", Required, false, directive_cnop},
    {"data", Required, false, directive_data},
    {"datasize", Required, false, directive_datasize},
    {"dcb", Required, false, directive_dcb},
    {"dcbb", Required, false, directive_dcbb},
    {"dcbd", Required, false, directive_dcbd},
    {"dcbw", Required, false, directive_dcbw},
    {"dcd", Required, false, directive_dcd},
    {"dcw", Required, false, directive_dcw},
    {"disable", Required, false, directive_disable},
    {"dsb", Required, false, directive_dsb},
    {"dsd", Required, false, directive_dsd},
    {"dsw", Required, false, directive_dsw},
    {"end", Optional, false, directive_end},
    {"equ", Required, true, directive_equ},
    {"equr", Required, true, directive_equr},
    {"equs", Required, true, directive_equs},
    {"fail", None, false, directive_fail},
    {"global", Required, false, directive_global},
    {"group", Optional, true, directive_group},
    {"hex", Required, false, directive_hex},
    {"ieee32", Required, false, directive_ieee32},
    {"ieee64", Required, false, directive_ieee64},
    {"incbin", Required, false, directive_incbin},
    {"include", Required, false, directive_include},
    {"inform", Required, false, directive_inform},
    {"list", Optional, false, directive_list},
    {"modend", None, false, directive_modend},
    {"module", None, false, directive_module},
    {"nolist", None, false, directive_nolist},
    {"obj", Required, false, directive_obj},
    {"objend", None, false, directive_objend},
    {"opt", Required, false, directive_opt},
    {"org", Required, false, directive_org},
    {"popo", None, false, directive_popo},
    {"popp", Required, false, directive_popp},
    {"pops", None, false, directive_pops},
    {"public", Required, false, directive_public},
    {"pusho", None, false, directive_pusho},
    {"pushp", Required, false, directive_pushp},
    {"pushs", None, false, directive_pushs},
    {"radix", Required, false, directive_radix},
    {"rb", Required, true, directive_rb},
    {"rd", Required, true, directive_rd},
    {"rsreset", Optional, false, directive_rsreset},
    {"rsset", Required, false, directive_rsset},
    {"rw", Required, true, directive_rw},
    {"section", Optional, false, directive_section},
    {"sectionb", Optional, false, directive_sectionb},
    {"sectiond", Optional, false, directive_sectiond},
    {"sectionw", Optional, false, directive_sectionw},
    {"set", Required, true, directive_set},
    {"substr", Required, true, directive_substr},
    {"unit", Required, false, directive_unit},
    {"xdef", Required, false, directive_xdef},
    {"xref", Required, false, directive_xref},
};

}  // namespace

// The array has internal linkage, so other files reach the rows only through this call. Its bound
// comes from the initializer, so adding a row needs no count changed, and its static storage keeps
// the rows alive after the call returns.
DirectiveRows directive_rows() { return Rows; }

}  // namespace pkt
