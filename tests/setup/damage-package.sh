#!/bin/sh
# Copies an install package and overwrites 16 bytes inside it: a package that no longer decodes.
#   damage-package.sh PACKAGE OUTPUT
set -eu
cp "$1" "$2"
printf 'damaged package!' | dd of="$2" bs=1 seek=200 conv=notrunc status=none
