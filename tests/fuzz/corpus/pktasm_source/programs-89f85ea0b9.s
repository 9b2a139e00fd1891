
scripts/setup installs qemu-user