SELECT E'it\'s :no', $$ :no $$, $tag$ :no $tag$ FROM t -- :no
WHERE c = :sim /* :no /* :no */ */