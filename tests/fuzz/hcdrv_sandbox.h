// The world an hcdrv fuzz target runs in: a scratch directory with stand-in tools that exit
// at once (links to the system's `true`) in a tool directory and in the configuration
// directory, a temporary directory, and a working directory holding one input of each kind.
// Before every run the environment is set back, since a run exports variables into the
// driver's own environment.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "scratch.h"

namespace fuzz {

inline const char* const hcdrv_tool_names[] = {
    "cppps1",  "cc1ps1",   "cc1plps1", "asps1",  "cppsat",   "cc1sat",   "cc1plsat", "assat", "cppnin",
    "cc1nin",  "cc1plnin", "asmnin",   "cppphx", "cc1phx",   "cc1plphx", "asphx",    "cppa7", "cc1a7",
    "cc1pla7", "aspkt",    "cppthb",   "cc1thb", "cc1plthb", "orblink",  "tavilink",
};

inline const char* const hcdrv_program_names[] = {"zcps1", "zcsat", "zcnin", "zcphx", "zcpkt"};

// Variables a run may set; each is unset again before the next run.
inline const char* const hcdrv_variables[] = {
    "TMPDIR",        "TEMP",           "C_INCLUDE_PATH", "CPLUS_INCLUDE_PATH", "ORBA_PATH",
    "COMPILER_PATH", "ASSEMBLER_PATH", "LINKER_PATH",    "LIBRARY_PATH",
};

struct HcdrvSandbox {
  std::string root, tools, config, temp, work;

  // Makes the directories and enters the working one (see enter_scratch).
  void lay_out(int* argc, char*** argv) {
    root = enter_scratch("fuzz-hcdrv", argc, argv);
    tools = root + "/tools";
    config = root + "/cfg";
    temp = root + "/temp";
    work = root + "/work";
    for (const std::string* dir : {&tools, &config, &temp, &work}) std::filesystem::create_directory(*dir);
    const char* stub = std::filesystem::exists("/bin/true") ? "/bin/true" : "/usr/bin/true";
    // In the configuration directory too: tool directories the configuration leaves out are that one.
    for (const std::string* dir : {&tools, &config})
      for (const char* name : hcdrv_tool_names) std::filesystem::create_symlink(stub, *dir + "/" + name);
    for (const char* name : {"a.c", "b.cpp", "c.s", "d.asm", "f.i", "g.ii", "h.h"})
      write_file(work + "/" + name, "int x;\n");
    write_file(work + "/e.obj", "object");
    write_file(work + "/opts", "-O2\r\n-g @more\r\n");
    write_file(work + "/more", "-DMORE -lm");
    write_file(work + "/my.lnk", "\torg $80010000\r\ntext\tgroup\r\n");
    if (::chdir(work.c_str()) != 0) std::abort();
  }

  // A configuration whose every section points the tool directories at the stand-ins.
  std::string standard_config(const std::string& extra = "") const {
    std::string text;
    for (const char* key : hcdrv_program_names)
      text += std::string("[") + key + "]\ncompiler_path = " + tools + "\nassembler_path = " + tools +
              "\nlinker_path = " + tools + "\nstdlib = libc.lib\n" + extra;
    return text;
  }

  // The environment of a fresh run, and a temporary directory emptied of the last one's files.
  void reset() const {
    for (const char* name : hcdrv_variables) ::unsetenv(name);
    ::setenv("TAVI_PATH", config.c_str(), 1);
    ::setenv("TMP", temp.c_str(), 1);
    clear_dir(temp);
  }
};

}  // namespace fuzz
