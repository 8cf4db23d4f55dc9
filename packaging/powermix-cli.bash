# bash completion for powermix-cli
_powermix_cli() {
    local cur prev words cword
    _init_completion || return

    local kinds="Coal Gas Nuclear Wind Solar Hydro Reserve"
    local common="--config --month --day --date --help"
    local command="" i
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            run | show) command=${words[i]}; break ;;
        esac
    done

    case $prev in
        --config | --save-jury)
            _filedir
            return ;;
        --save-results)
            _filedir nrg
            return ;;
        --month)
            COMPREPLY=($(compgen -W "jan aug" -- "$cur"))
            return ;;
        --day | --date | --seed | --hours)
            return ;;
        --units | --power | --manual | --up | --down)
            # A comma-separated list of kinds: complete the last item.
            local done="" last=$cur
            if [[ $cur == *,* ]]; then
                done=${cur%,*},
                last=${cur##*,}
            fi
            local suffix=""
            [[ $prev == --units || $prev == --power ]] && suffix="="
            local kind
            COMPREPLY=()
            for kind in $kinds; do
                [[ $kind == "$last"* ]] && COMPREPLY+=("$done$kind$suffix")
            done
            [[ -n $suffix ]] && compopt -o nospace
            return ;;
    esac

    case $command in
        "")
            COMPREPLY=($(compgen -W "run show --help --version" -- "$cur")) ;;
        run)
            COMPREPLY=($(compgen -W "$common --random --seed --units --power --manual --up
                --down --hours --json --csv --save-results --save-jury" -- "$cur")) ;;
        show)
            if [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W "$common" -- "$cur"))
            else
                _filedir
            fi ;;
    esac
} && complete -F _powermix_cli powermix-cli
