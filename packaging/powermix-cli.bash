# bash completion for powermix-cli
_powermix_cli() {
    local cur prev words cword
    _init_completion || return

    local kinds="Coal Gas Nuclear Wind Solar Hydro Reserve"
    # The kinds the built-in configuration lets regulate: the only ones a priority list takes.
    local regulated="Coal Gas Hydro Reserve"
    local day_options="--config --month --day --date --help"
    local command="" i
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            run | show | jury | best | season) command=${words[i]}; break ;;
        esac
    done

    # A comma list: complete its last item from the words given, keeping the items before it.
    _powermix_cli_list() {  # words, suffix of each item
        local done="" last=$cur word
        if [[ $cur == *,* ]]; then
            done=${cur%,*},
            last=${cur##*,}
        fi
        COMPREPLY=()
        for word in $1; do
            [[ $word == "$last"* ]] && COMPREPLY+=("$done$word$2")
        done
        compopt -o nospace
    }

    case $prev in
        --config | --save-jury | --html)
            _filedir
            return ;;
        --save-results)
            _filedir nrg
            return ;;
        --json | --csv)
            # Flags of run, best and season; the jury writes its records to a file ("-": stdout).
            if [[ $command == jury ]]; then
                _filedir
                return
            fi ;;
        --month)
            if [[ $command == season ]]; then
                COMPREPLY=($(compgen -W "jan aug both" -- "$cur"))
            else
                COMPREPLY=($(compgen -W "jan aug" -- "$cur"))
            fi
            return ;;
        --lang)
            COMPREPLY=($(compgen -W "hu en" -- "$cur"))
            return ;;
        --csv-dialect)
            COMPREPLY=($(compgen -W "plain excel" -- "$cur"))
            return ;;
        --by)
            _powermix_cli_list "deviation co2 cost export" ""
            return ;;
        --day | --date | --seed | --hours | --threads | --max-deviation)
            return ;;
        --units | --power)
            _powermix_cli_list "$kinds" "="
            return ;;
        --manual)
            _powermix_cli_list "$kinds" ""
            return ;;
        --up | --down)
            _powermix_cli_list "$regulated" ""
            return ;;
    esac

    local options=""
    case $command in
        "")
            COMPREPLY=($(compgen -W "run show jury best season --help --version" -- "$cur"))
            return ;;
        run)
            options="$day_options --random --seed --units --power --manual --up --down --hours
                --json --csv --csv-dialect --explain --lang --save-results --save-jury" ;;
        show)
            options=$day_options ;;
        jury)
            options="--by --json --csv --html --lang --config --threads --help" ;;
        best)
            options="$day_options --up --down --threads --max-deviation --lang --json --csv" ;;
        season)
            options="--config --month --units --power --manual --up --down --json --csv --lang
                --help" ;;
    esac
    if [[ $cur == -* || ( $command != show && $command != jury ) ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    else
        # show takes the file to load, jury the files and folders to evaluate.
        _filedir
    fi
} && complete -F _powermix_cli powermix-cli
