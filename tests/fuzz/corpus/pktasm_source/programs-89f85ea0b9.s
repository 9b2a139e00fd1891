w
scripts/setup installs qemu-user