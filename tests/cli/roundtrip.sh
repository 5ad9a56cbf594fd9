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

# A program folder of its own, a work folder for the files written (Retornos, Temp, Para_Cancelar),
# and a new device as it leaves the factory, answering without delays.
folder="$work/programa"
export KOVREX_PASTA_TRABALHO="$work/trabalho"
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

# field PATH: the value at PATH ("campos.EEEEE", "arquivos.0") of the JSON object in $out, read by
# a JSON parser; empty when it is absent.
field() {
    printf '%s' "$out" | python3 -c '
import json, sys
value = json.load(sys.stdin)
for key in sys.argv[1].split("."):
    if isinstance(value, list):
        value = value[int(key)] if int(key) < len(value) else None
    elif isinstance(value, dict):
        value = value.get(key)
    if value is None:
        break
print("" if value is None else value)' "$1"
}

# run EXPECTED_EXIT EXPECTED_CODE ARGS...: runs kovrex-cli with --json, keeps its JSON object in $out
# and its standard error in $err, and checks its exit status (in the process and in the object)
# and the answer's result code (its field EEEEE).
run() {
    local expected_exit="$1" expected_code="$2"; shift 2
    local status=0
    out="$("$cli" --json "$@" 2>"$work/err")" || status=$?
    err="$(cat "$work/err")"
    if [ "$status" -ne "$expected_exit" ]; then
        fail "kovrex-cli $* saiu com $status, esperado $expected_exit"; echo "$out" | head -20 >&2; echo "$err" >&2
        return
    fi
    if [ "$(field codigoSaida)" != "$status" ]; then
        fail "kovrex-cli $*: codigoSaida $(field codigoSaida) no JSON, $status no processo"
    fi
    if [ -n "$expected_code" ] && [ "$(field campos.EEEEE)" != "$expected_code" ]; then
        fail "kovrex-cli $*: EEEEE $(field campos.EEEEE), esperado $expected_code: $(field resposta | cut -c1-200)"
    fi
    # The code never shows: not in the output, not in a file written.
    if printf '%s\n%s\n' "$out" "$err" | grep -qF "$code"; then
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
    saved="$KOVREX_PASTA_TRABALHO/Retornos/Resp_$name"
    [ -s "$saved" ] || fail "$name: Retornos/Resp_$name não foi gravado"
    [ "$(field arquivos.0)" = "$saved" ] || fail "$name: arquivos no JSON: $(field arquivos)"
    [ "$(field mensagens.0)" = "CFe de retorno salvo na pasta Retornos com nome: Resp_$name" ] ||
        fail "$name: sem a mensagem do CFe salvo: $(field mensagens)"
    key="$(field campos.chaveConsulta)"
    case "$key" in
    CFe????????????????????????????????????????????) ;;
    *) fail "$name: chaveConsulta \"$key\"" ;;
    esac
    grep -qF "Id=\"$key\"" "$saved" || fail "$name: a chave $key não está no CFe salvo"
    run 0 "" validar --tipo venda-emitida "$saved"
    run 0 "" gerar-xml-cancelamento "$work/$name"
    [ -s "$KOVREX_PASTA_TRABALHO/Para_Cancelar/C_$name" ] || fail "$name: Para_Cancelar/C_$name não foi gravado"
    if [ $((sold % 2)) -eq 0 ]; then
        run 0 07000 CancelarUltimaVenda --cfecanc "$KOVREX_PASTA_TRABALHO/Para_Cancelar/C_$name"
        [ -s "$KOVREX_PASTA_TRABALHO/Retornos/RespCanc_C_$name" ] || fail "$name: Retornos/RespCanc_C_$name não foi gravado"
    else
        # The other way of the page: "Gerar CFeCanc." on the emitted sale, then "Executar".
        run 0 07000 CancelarUltimaVenda --cfe-emitido "$saved"
        [ -s "$KOVREX_PASTA_TRABALHO/Temp/Canc_Resp_$name" ] || fail "$name: Temp/Canc_Resp_$name não foi gravado"
    fi
    case "$(field mensagens)" in
    *"CFeCanc de retorno salvo na pasta Retornos"*) ;;
    *) fail "$name: sem a mensagem do CFeCanc salvo: $(field mensagens)" ;;
    esac
    sold=$((sold + 1))
done

# The last fiscal session is the last cancellation (or no session yet).
if [ ${#sales[@]} -gt 0 ]; then
    run 0 07000 ConsultarUltimaSessaoFiscal
fi
run 0 10000 ConsultarStatusOperacional
[ "$(field campos.ESTADO_OPERACAO)" = "0" ] || fail "ESTADO_OPERACAO $(field campos.ESTADO_OPERACAO)"
[ -n "$(field campos.NSERIE)" ] || fail "sem NSERIE"
run 0 16000 BloquearSAT
run 0 17000 DesbloquearSAT

# Scripted scenarios through the emulator's settings: a device busy, then the tax authority out of reach.
run 0 "" SetDriver EmProcessamento 1
run 5 08098 ConsultarSAT
run 0 "" SetDriver EmProcessamento 0
run 0 "" SetDriver FalhaSEFAZ 1
run 1 16003 BloquearSAT
run 0 "" SetDriver FalhaSEFAZ 0

# Nothing without a code, and a chosen session number is the one sent.
unset KOVREX_CODIGO
run 2 "" BloquearSAT
export KOVREX_CODIGO="$code"
run 0 08000 ConsultarSAT --numero-sessao 4242
[ "$(field campos.numeroSessao)" = "004242" ] || fail "numeroSessao $(field campos.numeroSessao)"

# Nothing in the program folder, and no file written holds the code.
for d in Retornos Para_Cancelar Temp; do
    [ ! -e "$folder/$d" ] || fail "$d foi criada na pasta do programa"
done
if grep -rqF "$code" "$KOVREX_PASTA_TRABALHO" 2>/dev/null; then
    fail "um arquivo gravado contém o código"
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures falha(s)" >&2
    exit 1
fi
[ ${#sales[@]} -gt 0 ] || exit 77
echo "ciclo completo: ${#sales[@]} venda(s) emitida(s) e cancelada(s)"
