#!/usr/bin/env bash
# A device's whole life through kovrex-cli against the bundled emulator, as a support script would
# drive it: consult, activate, link the software house, sell each reference sale, validate the
# emitted sale, cancel it (from the cancellation generated from its saved answer, or from the
# emitted sale itself, in turn), consult the status and the last fiscal session, block and unblock.
#
#   roundtrip.sh PROGRAM_FOLDER [REFERENCE_FOLDER]
#
# PROGRAM_FOLDER is the build's program folder (kovrex-cli, libsat.so, Schemas/). The reference
# sales are read from $KOVREX_REFERENCE_DIR/sale-inputs, else from REFERENCE_FOLDER/sale-inputs;
# without them the sales are skipped (exit 77 once the rest has run), unless KOVREX_REFERENCE_DIR
# is set, which makes their absence a failure.
set -euo pipefail

program_dir="${1:?usage: roundtrip.sh PROGRAM_FOLDER}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A program folder of its own, so the files written (Retornos, Temp, Para_Cancelar) stay here, and
# a new device as it leaves the factory, answering without delays.
folder="$work/programa"
mkdir -p "$folder"
cp "$program_dir/kovrex-cli" "$program_dir/libsat.so" "$folder/"
cp -r "$program_dir/Schemas" "$folder/"
export KOVREX_SAT_ESTADO="$work/sat-estado"
export KOVREX_SAT_LATENCIA=0
cli="$folder/kovrex-cli"

code="Kx7-segredo-9Q"
taxpayer="24680135000103"     # the taxpayer the emulator is registered for
taxpayer_ie="246801357110"
software_house="16716114000172"
signature="SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT"

failures=0
fail() { echo "FALHOU: $*" >&2; failures=$((failures + 1)); }

# run EXPECTED_EXIT EXPECTED_CODE ARGS...: runs kovrex-cli, keeps its output in $out and $err, and
# checks its exit status and the result code in the answer.
run() {
    local expected_exit="$1" expected_code="$2"; shift 2
    local status=0
    out="$("$cli" "$@" 2>"$work/err")" || status=$?
    err="$(cat "$work/err")"
    if [ "$status" -ne "$expected_exit" ]; then
        fail "kovrex-cli $* saiu com $status, esperado $expected_exit"; echo "$out" | head -5 >&2; echo "$err" >&2
        return
    fi
    # The answer's result code, in the response memo (the command memo may hold a whole document).
    if [ -n "$expected_code" ] && ! printf '%s\n' "$out" | grep -qF "|$expected_code|"; then
        fail "kovrex-cli $*: resposta sem $expected_code: $(printf '%s\n' "$out" | tail -3 | cut -c1-200)"
    fi
    # The code never shows: not in the output, not in a file written.
    if printf '%s\n%s\n' "$out" "$err" | grep -qF "$KOVREX_CODIGO"; then
        fail "kovrex-cli $*: o código aparece na saída"
    fi
}

export KOVREX_CODIGO="$code"

run 0 08000 ConsultarSAT
run 0 04000 AtivarSAT --cnpj "24.680.135/0001-03" --uf sp
run 0 13000 AssociarAssinatura --cnpj-software-house "$software_house" --cnpj-contribuinte "$taxpayer" \
    --assinatura "$signature"

reference="${KOVREX_REFERENCE_DIR:-${2:-}}"
sales=()
if [ -d "$reference/sale-inputs" ]; then
    for f in "$reference"/sale-inputs/venda-*.xml; do
        [ -e "$f" ] && sales+=("$f")
    done
fi
if [ ${#sales[@]} -eq 0 ]; then
    if [ -n "${KOVREX_REFERENCE_DIR:-}" ]; then
        fail "sem vendas de referência em $KOVREX_REFERENCE_DIR/sale-inputs"
    else
        echo "vendas de referência ausentes (KOVREX_REFERENCE_DIR/sale-inputs): as vendas foram puladas"
    fi
fi

sold=0
for f in "${sales[@]}"; do
    name="$(basename "$f")"
    # The reference sales name a made-up issuer; the emulator sells for its registered taxpayer.
    sed -e "s#<CNPJ>13579246000020</CNPJ>#<CNPJ>$taxpayer</CNPJ>#" -e "s#<IE>111111111111</IE>#<IE>$taxpayer_ie</IE>#" \
        "$f" >"$work/$name"
    run 0 06000 EnviarDadosVenda --cfe "$work/$name"
    [ -s "$folder/Retornos/Resp_$name" ] || fail "$name: Retornos/Resp_$name não foi gravado"
    case "$err" in
    *"mensagem: CFe de retorno salvo na pasta Retornos com nome: Resp_$name"*) ;;
    *) fail "$name: sem a mensagem do CFe salvo: $err" ;;
    esac
    run 0 "" validar --tipo venda-emitida "$folder/Retornos/Resp_$name"
    run 0 "" gerar-xml-cancelamento "$work/$name"
    [ -s "$folder/Para_Cancelar/C_$name" ] || fail "$name: Para_Cancelar/C_$name não foi gravado"
    if [ $((sold % 2)) -eq 0 ]; then
        run 0 07000 CancelarUltimaVenda --cfecanc "$folder/Para_Cancelar/C_$name"
        [ -s "$folder/Retornos/RespCanc_C_$name" ] || fail "$name: Retornos/RespCanc_C_$name não foi gravado"
    else
        # The other way of the page: "Gerar CFeCanc." on the emitted sale, then "Executar".
        run 0 07000 CancelarUltimaVenda --cfe-emitido "$folder/Retornos/Resp_$name"
        [ -s "$folder/Temp/Canc_Resp_$name" ] || fail "$name: Temp/Canc_Resp_$name não foi gravado"
    fi
    case "$err" in
    *"mensagem: CFeCanc de retorno salvo na pasta Retornos"*) ;;
    *) fail "$name: sem a mensagem do CFeCanc salvo: $err" ;;
    esac
    sold=$((sold + 1))
done

# The last fiscal session is the last cancellation (or no session yet).
if [ ${#sales[@]} -gt 0 ]; then
    run 0 07000 ConsultarUltimaSessaoFiscal
fi
run 0 10000 ConsultarStatusOperacional
run 0 16000 BloquearSAT
run 0 17000 DesbloquearSAT

# No file below the program folder holds the code.
if grep -rqF "$code" "$folder/Retornos" "$folder/Para_Cancelar" "$folder/Temp" 2>/dev/null; then
    fail "um arquivo gravado contém o código"
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures falha(s)" >&2
    exit 1
fi
[ ${#sales[@]} -gt 0 ] || exit 77
echo "ciclo completo: ${#sales[@]} venda(s) emitida(s) e cancelada(s)"
