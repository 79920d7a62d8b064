(setq z 0) (while t (setq z (1+ z)))
