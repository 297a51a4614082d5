# What a desktop does with a launcher (.desktop file): the value of a key of its
# [Desktop Entry] group with the string escapes undone, and the Exec command
# split into its words by the quoting rules of the desktop entry format.
# Sourced by bash scripts.

# desktop_value FILE KEY: the value, unescaped (\s \n \t \r \\).
desktop_value() {
    local raw
    raw=$(awk -v key="$2" '
        /^\[/ { group = $0; next }
        group == "[Desktop Entry]" && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }' "$1")
    local value="" i c
    for ((i = 0; i < ${#raw}; i++)); do
        c=${raw:i:1}
        if [[ $c == '\' && $((i + 1)) -lt ${#raw} ]]; then
            i=$((i + 1))
            case ${raw:i:1} in
            s) value+=" " ;;
            n) value+=$'\n' ;;
            t) value+=$'\t' ;;
            r) value+=$'\r' ;;
            *) value+=${raw:i:1} ;;
            esac
        else
            value+=$c
        fi
    done
    printf '%s' "$value"
}

# desktop_exec_words FILE: the words of the Exec command, one a line. Inside
# double quotes a backslash takes the next character literally; field codes
# (%f, %u ...) stand for no file here and are dropped, %% is a percent sign.
desktop_exec_words() {
    local line word="" quoted=0 started=0 i c
    line=$(desktop_value "$1" Exec)
    for ((i = 0; i < ${#line}; i++)); do
        c=${line:i:1}
        if ((quoted)); then
            if [[ $c == '\' ]]; then
                i=$((i + 1))
                word+=${line:i:1}
            elif [[ $c == '%' && ${line:i+1:1} == '%' ]]; then
                # A percent sign is written %% inside quotes too.
                i=$((i + 1))
                word+='%'
            elif [[ $c == '"' ]]; then
                quoted=0
            else
                word+=$c
            fi
        elif [[ $c == '"' ]]; then
            quoted=1
            started=1
        elif [[ $c == ' ' ]]; then
            ((started)) && printf '%s\n' "$word"
            word=""
            started=0
        elif [[ $c == '%' ]]; then
            i=$((i + 1))
            [[ ${line:i:1} == '%' ]] && { word+='%'; started=1; }
        else
            word+=$c
            started=1
        fi
    done
    ((started)) && printf '%s\n' "$word"
    return 0
}
