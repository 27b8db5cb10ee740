-- Date and month helpers the reversal statements share, and the averages of the proportion.

-- Reads 'DD/MM/RRRR' text as a date whatever the session's DateStyle. A year of one or two
-- digits is completed the Oracle 'RR' way: 00-49 and 50-99 fall in the century of the current
-- year or in the one next to it, so that in 2026 "23" reads as 2023 and "75" as 1975.
create or replace function vorka.data_dd_mm_rrrr(p_texto text) returns date
language plpgsql stable parallel safe as $$
declare
  partes text[] := regexp_match(p_texto, '^\s*([0-9]{1,2})/([0-9]{1,2})/([0-9]{1,4})\s*$');
  ano    integer;
  atual  integer := extract(year from localtimestamp)::integer;
  seculo integer := atual / 100 * 100;
begin
  if p_texto is null then
    return null;
  end if;
  if partes is null then
    raise exception 'A data "%" não está no formato DD/MM/AAAA.', p_texto using errcode = '22007';
  end if;
  ano := partes[3]::integer;
  if length(partes[3]) <= 2 then
    if ano < 50 and atual % 100 >= 50 then
      ano := seculo + 100 + ano;
    elsif ano >= 50 and atual % 100 < 50 then
      ano := seculo - 100 + ano;
    else
      ano := seculo + ano;
    end if;
  end if;
  if ano = 0 or partes[2]::integer not between 1 and 12 then
    raise exception 'A data "%" não existe.', p_texto using errcode = '22008';
  end if;
  if partes[1]::integer not between 1 and
     extract(day from make_date(ano, partes[2]::integer, 1) + interval '1 month - 1 day') then
    raise exception 'A data "%" não existe.', p_texto using errcode = '22008';
  end if;
  return make_date(ano, partes[2]::integer, partes[1]::integer);
end
$$;

-- The first day of a year written with three or four digits, as 'DD/MM/RRRR' reads it; null for any
-- other text, which only vorka.data_dd_mm_rrrr can read. Immutable (the two-digit rule needs today's
-- date, this does not), so that a statement given the year as a parameter is planned with its dates.
create or replace function vorka.primeiro_dia_ano(p_ano text) returns timestamp
language sql immutable parallel safe as $$
  -- The text is read as a number only once it is known to be one: AND may test in any order.
  select case when p_ano !~ '^[0-9]{3,4}$' or p_ano ~ '^0+$' then null
              else make_timestamp(p_ano::integer, 1, 1, 0, 0, 0) end
$$;

-- The month's name the way the ERP writes 'MONTH' in Brazilian Portuguese: upper case, padded
-- with blanks to the longest name (FEVEREIRO).
create or replace function vorka.mes_extenso(p_data timestamp) returns text
language sql immutable parallel safe as $$
  select rpad((array['JANEIRO', 'FEVEREIRO', 'MARÇO', 'ABRIL', 'MAIO', 'JUNHO', 'JULHO',
                     'AGOSTO', 'SETEMBRO', 'OUTUBRO', 'NOVEMBRO', 'DEZEMBRO'])
              [extract(month from p_data)::integer], 9)
$$;

-- Raises the given message; typed so that it can stand where a number is expected.
create or replace function vorka.erro_numerico(p_mensagem text) returns numeric
language plpgsql immutable parallel safe as $$
begin
  raise exception '%', p_mensagem using errcode = '22023';
end
$$;

-- Each company's day base for the averages of the proportional credit reversal, per kind of
-- output ('B' benefited, 'R' without return): 'C' calendar days, 'U' working days (Monday to
-- Friday), 'S' Monday to Saturday. A company or kind without a row counts calendar days.
create table if not exists vorka_fis.parametro_media_empresa (
  codigo_empresa numeric not null,
  tipo           char(1) not null check (tipo in ('B', 'R')),
  dias           char(1) not null check (dias in ('C', 'U', 'S')),
  primary key (codigo_empresa, tipo)
);

-- Average of a month's outputs that the proportional credit reversal uses:
--   p_tipo 'B' for benefited outputs, 'R' for outputs without return; any other kind is an error.
--   The average is per day of the company's day base (vorka_fis.parametro_media_empresa): p_valor
--   (the month's sum) divided by the number of days of that base in month p_mes ('01'..'12') of
--   year p_ano (four digits); calendar days, so February's 28 or 29, when the company has no
--   setting. So two companies of one taxpayer may average the same sum differently. Null when the
--   company or the amount is null.
-- It reads the settings table, so it is stable, not immutable: one statement sees one answer.
create or replace function vorka_fis.media_creditos_proporcional(
  p_codigo_empresa numeric, p_ano text, p_mes text, p_valor numeric, p_tipo text)
returns numeric language sql stable parallel safe as $$
  select case
    when p_tipo is null or p_tipo not in ('B', 'R') then
      vorka.erro_numerico('Tipo de média inválido: "' || coalesce(p_tipo, '') ||
                          '". Use ''B'' (saídas beneficiadas) ou ''R'' (saídas sem retorno).')
    when p_ano !~ '^[0-9]{4}$' or p_mes !~ '^(0[1-9]|1[0-2])$' then
      vorka.erro_numerico('Mês de referência inválido para a média: "' || p_mes || '/' || p_ano || '".')
    when p_codigo_empresa is null or p_valor is null then null
    else p_valor / (
      select count(*)
      from generate_series(make_date(p_ano::integer, p_mes::integer, 1),
                           make_date(p_ano::integer, p_mes::integer, 1) + interval '1 month - 1 day',
                           interval '1 day') as d
      where extract(isodow from d) <=
            case (select p.dias from vorka_fis.parametro_media_empresa p
                  where p.codigo_empresa = p_codigo_empresa and p.tipo = p_tipo)
              when 'U' then 5 when 'S' then 6 else 7 end)
  end
$$;
