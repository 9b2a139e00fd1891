# Shared by the benchmark scripts (sourced, not run): the release build of
# pktasm and the program generator, generating a program in a dialect,
# assembling it with pktasm and comparing its bytes with GNU as's.

release_dir=build-release
llvm_mc=$(command -v llvm-mc || echo /usr/lib/llvm-14/bin/llvm-mc)

# Builds the optimised (profile-guided) pktasm and gen_program into $release_dir.
build_release() {
  scripts/setup
  scripts/build-release "$release_dir" -DTAVI_TESTS=OFF >/dev/null
  pktasm=$PWD/$release_dir/asm/pktasm
  gen_program=$PWD/$release_dir/bench/asm/program_gen/gen_program
}

# generate DIR NAME STATEMENTS SEED STYLE [DIALECT...]: writes DIR/NAME.s in
# pktasm's dialect ("ours"), DIR/NAME.S in GNU as's ("gnu") and DIR/NAME.u.S in
# the unified syntax llvm-mc reads ("unified"), ours and gnu unless told, in
# the style given ("plain" or "macro").
generate() {
  local dir=$1 name=$2 statements=$3 seed=$4 style=$5
  shift 5
  local dialects=("$@")
  [ ${#dialects[@]} -gt 0 ] || dialects=(ours gnu)
  for dialect in "${dialects[@]}"; do
    local suffix=s
    [ "$dialect" = gnu ] && suffix=S
    [ "$dialect" = unified ] && suffix=u.S
    "$gen_program" --dialect "$dialect" --style "$style" --statements "$statements" --seed "$seed" \
      -o "$dir/$name.$suffix"
  done
}

# assemble_ours DIR NAME: DIR/NAME.s to the binary image DIR/NAME.bin; shows
# the start of pktasm's report and fails when it does not succeed.
assemble_ours() {
  local status=0
  (cd "$1" && "$pktasm" /q /p "$2.s,$2.bin" >"$2.report") || status=$?
  if [ "$status" -ne 0 ]; then
    echo "pktasm failed on $2.s (status $status):" >&2
    head -n 8 "$1/$2.report" >&2
    return 1
  fi
}

# compare_images DIR NAME [unified]: pktasm's DIR/NAME.bin against GNU as's
# image of DIR/NAME.S (of DIR/NAME.unified.S when told) linked at 0; on a
# difference shows the first differing word.
compare_images() {
  local dir=$1 name=$2 source=$2.S
  [ "${3:-}" = unified ] && source=$2.unified.S
  arm-none-eabi-as -mcpu=arm7tdmi "$dir/$source" -o "$dir/$name.o"
  arm-none-eabi-ld -Ttext=0 -e 0 "$dir/$name.o" -o "$dir/$name.elf"
  arm-none-eabi-objcopy -O binary "$dir/$name.elf" "$dir/$name.gnu.bin"
  if cmp -s "$dir/$name.bin" "$dir/$name.gnu.bin"; then
    echo "$source: same bytes from both assemblers ($(stat -c %s "$dir/$name.bin") bytes)"
    return 0
  fi
  echo "$source: DIFFERENT bytes: pktasm $(stat -c %s "$dir/$name.bin"), GNU as $(stat -c %s "$dir/$name.gnu.bin")"
  local offset
  offset=$(cmp -l "$dir/$name.bin" "$dir/$name.gnu.bin" 2>/dev/null | head -n 1 | awk '{print $1 - 1}') || true
  if [ -n "$offset" ]; then
    local word=$((offset / 4 * 4))
    for image in "$name.bin" "$name.gnu.bin"; do
      printf '  %-16s' "$image"
      arm-none-eabi-objdump -D -b binary -marm --start-address=$word --stop-address=$((word + 4)) \
        "$dir/$image" | tail -n 1
    done
  fi
  return 1
}
