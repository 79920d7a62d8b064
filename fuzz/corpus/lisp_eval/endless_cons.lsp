(setq l nil) (while t (setq l (cons 1 l)))
