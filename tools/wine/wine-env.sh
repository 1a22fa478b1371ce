# Environment for every Wine run of the project (sourced).
export WINEDEBUG=-all
export WINEDLLOVERRIDES="${ZV_WINEDLLOVERRIDES:-mscoree=;mshtml=;winemenubuilder.exe=d}"
export WINEARCH=win64
# zh_CN.UTF-8 gives the ANSI code page 936 inside Wine.
export LANG=zh_CN.UTF-8
