-- Readable Portuguese sentences for the server's common error messages.
create table if not exists vorka.traducao_erro (
  ordem   integer primary key,
  padrao  text not null,   -- a regular expression over the raw message
  mensagem text not null   -- the sentence; \1, \2 ... take the pattern's groups
);

insert into vorka.traducao_erro (ordem, padrao, mensagem) values
  (10, '^duplicate key value violates unique constraint "([^"]+)"',
       'Já existe um registro com estes dados (restrição \1).'),
  (20, '^insert or update on table "([^"]+)" violates foreign key constraint "([^"]+)"',
       'O registro gravado em \1 faz referência a um registro que não existe (restrição \2).'),
  (30, '^update or delete on table "([^"]+)" violates foreign key constraint "([^"]+)" on table "([^"]+)"',
       'O registro de \1 não pode ser alterado nem excluído: há registros de \3 que dependem dele.'),
  (40, '^null value in column "([^"]+)".* violates not-null constraint',
       'O campo \1 é de preenchimento obrigatório.'),
  (50, '^new row for relation "([^"]+)" violates check constraint "([^"]+)"',
       'Um valor informado não é aceito pela regra \2 de \1.'),
  (60, '^value too long for type (.+)$',
       'Um texto informado é maior do que o campo permite (\1).'),
  (70, '^numeric field overflow',
       'Um valor numérico é grande demais para o campo.'),
  (80, '^permission denied for (table|view|schema|function|sequence|relation) (.+)$',
       'Você não tem permissão de acesso a \2.'),
  (90, '^relation "([^"]+)" does not exist',
       'A tabela ou visão \1 não existe.'),
  (100, '^column "([^"]+)" does not exist',
       'A coluna \1 não existe.'),
  (110, '^function (.+) does not exist',
       'A função \1 não existe.'),
  (120, '^division by zero',
       'Divisão por zero.'),
  (130, '^deadlock detected',
       'Duas sessões aguardavam uma pela outra (deadlock). Repita a operação.'),
  (140, '^(could not obtain lock on row|canceling statement due to lock timeout)',
       'O registro está sendo alterado por outro usuário. Tente novamente em instantes.'),
  (150, '^canceling statement due to statement timeout',
       'A operação excedeu o tempo limite.'),
  (160, '^invalid input syntax for type ([a-z ]+): "(.*)"$',
       'O valor "\2" não é válido para o tipo \1.'),
  (170, '^date/time field value out of range: "(.*)"',
       'A data "\1" não é válida.'),
  (180, '^(server closed the connection unexpectedly|no connection to the server|terminating connection)',
       'A conexão com o banco de dados foi perdida.'),
  (190, '^password authentication failed for user "([^"]+)"',
       'Usuário ou senha inválidos.')
on conflict (ordem) do update set padrao = excluded.padrao, mensagem = excluded.mensagem;

-- The sentence to show for a raw error message: the first pattern that matches, or the message
-- itself.
create or replace function pkg_erro.mensagem_erro(p_mensagem text) returns text
language plpgsql stable as $$
declare
  t record;
begin
  if p_mensagem is null then
    return null;
  end if;
  for t in select padrao, mensagem from vorka.traducao_erro order by ordem loop
    if p_mensagem ~ t.padrao then
      return regexp_replace(substring(p_mensagem from '^[^\n]*'), t.padrao || '.*$', t.mensagem);
    end if;
  end loop;
  return p_mensagem;
end
$$;
