#!/bin/sh
# Stands in for a preprocessor, compiler, assembler or linker in the driver's tests.
# Records the arguments it received (one per line) and a few environment variables under
# $FAKE_LOG, numbered in call order, then creates its output file. A tool whose name is
# listed in $FAKE_FAIL complains on standard error and exits with status 3. Tools listed in
# $FAKE_SLOW leave the mark $FAKE_LOG/started.NAME and sleep $FAKE_SLEEP seconds (default 2)
# first. Tools listed in $FAKE_RENAME_INPUT rename their input (the argument before -o) to
# the same name in lower case, as if somebody else had put a file of that name there.
name=$(basename "$0")
log=${FAKE_LOG:?FAKE_LOG must name the record directory}
n=$(( $(cat "$log/count" 2>/dev/null || echo 0) + 1 ))
echo "$n" > "$log/count"
echo "$name" >> "$log/calls"
record="$log/$n.$name"
: > "$record.args"
for arg in "$@"; do printf '%s\n' "$arg" >> "$record.args"; done
for var in C_INCLUDE_PATH CPLUS_INCLUDE_PATH TMPDIR TMP TEMP; do
    eval "printf '%s=%s\n' $var \"\${$var}\"" >> "$record.env"
done

case " $FAKE_SLOW " in
*" $name "*) : > "$log/started.$name"; sleep "${FAKE_SLEEP:-2}" ;;
esac

case " $FAKE_FAIL " in
*" $name "*) echo "$name: failing as asked" >&2; exit 3 ;;
esac

out=""
prev=""
last=""
for arg in "$@"; do
    [ "$prev" = "-o" ] && out=$arg
    prev=$arg
    last=$arg
done
case "$last" in
@*)
    script_arg=${last#@}
    script=$(printf '%s' "${script_arg%%,*}" | tr '\\' '/')
    out=$(printf '%s' "${script_arg#*,}" | tr '\\' '/')
    cp "$script" "$record.script"
    ;;
esac
case " $FAKE_RENAME_INPUT " in
*" $name "*)
    prev=""
    for arg in "$@"; do
        [ "$arg" = "-o" ] && input=$prev
        prev=$arg
    done
    dir=$(dirname "$input")
    lower=$(basename "$input" | tr 'A-Z' 'a-z')
    mv "$input" "$dir/$lower"
    ;;
esac
# A preprocessor writes to its last argument when that is an empty or missing file.
if [ -z "$out" ] && [ -n "$last" ] && [ ! -s "$last" ]; then out=$last; fi
if [ -n "$out" ]; then echo "output of $name" > "$out"; fi
exit 0
