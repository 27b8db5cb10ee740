-- What the library's role may use. Runs last, so it covers every object created before it.
grant usage on schema vorka, vorka_fis, vorka_mat, vorka_ven, vorka_fin,
                      pkg_vorka, pkg_erro, pkg_inconsistencia_contabil to vorka_user;
grant select on all tables in schema vorka, vorka_fis, vorka_mat, vorka_ven, vorka_fin to vorka_user;
grant select on public.dual to vorka_user;
grant execute on all functions in schema vorka, vorka_fis, vorka_mat, vorka_ven, vorka_fin,
                      pkg_vorka, pkg_erro, pkg_inconsistencia_contabil to vorka_user;
grant select, insert, delete on vorka.vorka_session to vorka_user;
grant select, insert, delete on vorka_fis.inconsistencia_contabilizacao to vorka_user;
-- The password check is the library's road only: its role (and so that role's members) runs it,
-- and nobody else.
revoke execute on function vorka.confere_senha_papel(text, text) from public;
grant execute on function vorka.confere_senha_papel(text, text) to vorka_user;
-- Partitions are the owner's to make.
revoke execute on function vorka_fis.cria_particoes_ano(integer) from vorka_user;
-- Never readable: the role password hashes, and the other sessions' hand-over rows and accounting
-- inconsistencies.
revoke all on vorka.senha_papel, vorka.vorka_session_linha, vorka_fis.inconsistencia_contabilizacao_linha
  from vorka_user;

\if :{?role_password}
select vorka.define_senha_papel('VORKA_USER', :'role_password') \gset senha_
\endif
