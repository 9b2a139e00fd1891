// The built-in linker script templates, written at the head of every generated script.
#pragma once

namespace hcdrv::templates {

// PlayStation and Kestrel.
inline constexpr const char* a =
    "text\tgroup\n"
    "bss\tgroup\tbss\n"
    "\tsection\t.rdata,text\n"
    "\tsection\t.text,text\n"
    "\tsection\t.ctors,text\n"
    "\tsection\t.dtors,text\n"
    "\tsection\t.data,text\n"
    "\tsection\t.sdata,text\n"
    "\tsection\t.sbss,bss\n"
    "\tsection\t.bss,bss\n";

// Saturn.
inline constexpr const char* b =
    "text\tgroup\n"
    "bss\tgroup\tbss\n"
    "\tsection\t.text,text\n"
    "\tsection\t.ctors,text\n"
    "\tsection\t.dtors,text\n"
    "\tsection\t.data,text\n"
    "\tsection\t.bss,bss\n";

// Nintendo 64.
inline constexpr const char* c =
    "\torg $b0000000\n"
    "hdr\tgroup\n"
    "text\tgroup\tobj($80020400)\n"
    "bss\tgroup\tobj(),bss\n"
    "\tsectalign\t16\n"
    "\tsection\t.header,hdr\n"
    "\tsection\t.start,text\n"
    "\tsection\t.rdata,text\n"
    "\tsection\t.rodata,text\n"
    "\tsection\t.text,text\n"
    "\tsection.4\t.ctors,text\n"
    "\tsection.4\t.dtors,text\n"
    "\tsection\t.data,text\n"
    "\tsection\t.sdata,text\n"
    "\tsection\t.sbss,bss\n"
    "\tsection\t.bss,bss\n";

}  // namespace hcdrv::templates
