<
scripts/setup installs binutils-arm-none-eabi and qemu-user